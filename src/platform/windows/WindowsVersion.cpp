/*
 * Asks Windows for its version and turns the answer into a kind, a display name and a
 * Vista-or-later test. QueryWindowsVersion reduces the system's records to a small struct, or to
 * nothing when the call fails; GetWindowsVersionKind maps that struct to an ordered enumeration,
 * on which the names and the test build. Nothing is cached: a call that leaves out the version
 * queries the system again.
 */
#include "platform/windows/WindowsVersion.h"

#include "platform/system/Environment.h"
#include "platform/windows/Win32.h"

namespace kestu::platform {

std::optional<TWindowsVersion> QueryWindowsVersion()
{
    OSVERSIONINFOEXW info{};
    // GetVersionExW fails unless the size is set first, and the size of the larger record is what
    // makes it fill in the product type.
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)))
        return std::nullopt;
    SYSTEM_INFO system{};
    // The native call describes the real system even to a 32-bit process running on 64-bit
    // Windows.
    GetNativeSystemInfo(&system);

    const bool isNt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // The letter is the second character: " B" on 4.0 and " A" on 4.10 both count, while " A" on
    // 4.0 does not.
    const bool hasEditionLetter = info.szCSDVersion[1] >= (info.dwMinorVersion == 0 ? L'B' : L'A');
    return TWindowsVersion{static_cast<int>(info.dwMajorVersion),
                           static_cast<int>(info.dwMinorVersion),
                           isNt,
                           info.wProductType == VER_NT_WORKSTATION,
                           system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64,
                           isNt ? GetSystemMetrics(SM_SERVERR2) != 0 : hasEditionLetter};
}

TWindowsVersionKind GetWindowsVersionKind(const std::optional<TWindowsVersion>& version)
{
    if (!version)
        return wvUnknown;
    // Packs both numbers into one, so 5.1 becomes 501 and 4.10 becomes 410.
    switch (version->Major * 100 + version->Minor) {
    case 310: return wvNt31;
    case 350: return wvNt35;
    case 351: return wvNt351;
    case 400: return version->IsNt ? wvNt4 : version->IsSecondEdition ? wv95Osr2 : wv95;
    case 410: return version->IsSecondEdition ? wv98Se : wv98;
    case 490: return wvMe;
    case 500: return wv2000;
    case 501: return wvXp;
    case 502:
        // This edition of XP shares 5.2 with Server 2003, so it has to be picked out before the
        // server kinds.
        if (version->IsWorkstation && version->Is64Bit)
            return wvXpX64;
        return version->IsSecondEdition ? wvServer2003R2 : wvServer2003;
    case 600: return version->IsWorkstation ? wvVista : wvServer2008;
    case 601: return version->IsWorkstation ? wvWindows7 : wvServer2008R2;
    default: return wvUnknown;
    }
}

std::string GetWindowsVersionName(const std::optional<TWindowsVersion>& version)
{
    if (!version)
        return "error";
    if (version->Major == 4)
        return "Win98/Win95/WinME";
    switch (GetWindowsVersionKind(version)) {
    case wvWindows7: return "Windows 7";
    case wvServer2008R2: return "Windows Server 2008 R2";
    case wvVista: return "Windows Vista";
    case wvServer2008: return "Windows Server 2008";
    case wvXpX64: return "Windows XP Professional X64 Edition";
    case wvServer2003:
    case wvServer2003R2: return "Windows Server 2003 / Windows Home Server";
    case wvXp: return "Windows XP";
    case wv2000: return "Windows 2000";
    default: return "Unknown: Windows Version " + std::to_string(version->Major) + "." + std::to_string(version->Minor);
    }
}

std::string GetSystemVersionName()
{
    return GetWindowsVersionName();
}

bool IsVistaOrLater()
{
    const TWindowsVersionKind kind = GetWindowsVersionKind();
    // A version beyond the table, such as 10.0 (packed as 1000), is wvUnknown and counts as later;
    // so does a failed query. The comparison needs the kinds from wvVista on to stay last in the
    // enumeration.
    return kind == wvUnknown || kind >= wvVista;
}

} // namespace kestu::platform
