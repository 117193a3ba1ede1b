#include "platform/system/ByteStreams.h"
#include "platform/system/Environment.h"
#include "platform/windows/Win32.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace kestu::platform {
namespace {

/// No path and no environment variable is longer.
constexpr DWORD LongestSystemText = 32768;

template <typename TRead>
std::string ReadSystemText(TRead read)
{
    std::wstring text(LongestSystemText, L'\0');
    text.resize(read(text.data()));
    return Narrow(text);
}

std::string PathOfModule(HMODULE module)
{
    return ReadSystemText([=](wchar_t* text) { return GetModuleFileNameW(module, text, LongestSystemText); });
}

std::string LocaleFact(LCTYPE fact)
{
    wchar_t text[128];
    return GetLocaleInfoW(GetThreadLocale(), fact, text, std::size(text)) > 1 ? Narrow(text) : "default";
}

std::string RegistryText(const TBytes& data)
{
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    return Narrow(text.substr(0, text.find(L'\0')));
}

} // namespace

const std::string_view SystemName = "Windows";
const std::string_view ProgramExtension = ".exe";

std::string ReadEnvironmentVariable(std::string_view name)
{
    return ReadSystemText(
        [=](wchar_t* text) { return GetEnvironmentVariableW(Widen(name).c_str(), text, LongestSystemText); });
}

TRegistryValue ReadRegistryValue(TRegistryRoot root, std::string_view key, std::string_view name)
{
    const HKEY roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    HKEY opened = nullptr;
    if (const LSTATUS error =
            RegOpenKeyExW(roots[root], Widen(key.substr(key.starts_with('\\'))).c_str(), 0, KEY_QUERY_VALUE, &opened))
        throw std::runtime_error(SystemErrorText(static_cast<DWORD>(error)));
    const std::unique_ptr<HKEY__, decltype(&RegCloseKey)> closer(opened, RegCloseKey);

    DWORD kind = REG_NONE, size = 0;
    RegQueryValueExW(opened, Widen(name).c_str(), nullptr, nullptr, nullptr, &size);
    TBytes data(size);
    if (RegQueryValueExW(opened, Widen(name).c_str(), nullptr, &kind, data.data(), &size) != ERROR_SUCCESS)
        kind = REG_NONE;
    data.resize(size);
    switch (kind) {
    case REG_SZ:
    case REG_EXPAND_SZ: return RegistryText(data);
    case REG_DWORD: return TByteReader(data).Read<std::int32_t>();
    case REG_BINARY: return data;
    default: throw std::runtime_error(SystemErrorText(ERROR_CANTREAD));
    }
}

std::string GetPluginPath()
{
    return PathOfModule(ThisModule());
}

void KeepLibrariesResident()
{
    // GDI+ is pinned as it starts. No other library that comes with the module is known to keep memory.
}

std::string GetHostExePath()
{
    return PathOfModule(nullptr);
}

std::string GetHostExeVersionText()
{
    const std::wstring program = Widen(GetHostExePath());
    TBytes resource(GetFileVersionInfoSizeW(program.c_str(), nullptr));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    if (resource.empty() ||
        !GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(resource.size()), resource.data()) ||
        !VerQueryValueW(resource.data(), L"\\", reinterpret_cast<void**>(&info), &size) || size < sizeof *info)
        return {};
    const auto halves = [](DWORD word) { return std::to_string(HIWORD(word)) + "." + std::to_string(LOWORD(word)); };
    return halves(info->dwFileVersionMS) + "." + halves(info->dwFileVersionLS);
}

std::string GetLocaleLanguageName()
{
    return LocaleFact(LOCALE_SENGLANGUAGE);
}

std::string GetLocaleCountryName()
{
    return LocaleFact(LOCALE_SENGCOUNTRY);
}

std::string GetLocaleDecimalSeparator()
{
    return LocaleFact(LOCALE_SDECIMAL);
}

std::string GetLocaleThousandSeparator()
{
    return LocaleFact(LOCALE_STHOUSAND);
}

std::string GetLocalTimeText()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return text;
}

void DebugOutput(std::string_view text)
{
    OutputDebugStringW((Widen(text) + L'\n').c_str());
}

} // namespace kestu::platform
