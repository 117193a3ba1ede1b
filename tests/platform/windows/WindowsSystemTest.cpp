/*
 * Checks path handling, text encoding and Windows version naming against literal results. The
 * tests share no state: they pass plain values to free functions, and the last one also asks the
 * running system for its version.
 */
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "platform/windows/WindowsVersion.h"

#include <gtest/gtest.h>

namespace kestu::platform {
namespace {

TEST(WindowsSystem, PathsKnowDrivesAndShares)
{
    // A drive's root keeps its backslash, since "C:" alone means the current folder of that drive.
    EXPECT_EQ(ExtractFileDir(R"(C:\a.wav)"), R"(C:\)");
    // Server and share together are the root, so ".." cannot climb above them.
    EXPECT_EQ(CanonicalizePath(R"(\\server\share\..\a/b)"), R"(\\server\share\a\b)");
    // Case does not count in the comparison. Between different drives no relative path exists, so
    // the full path comes back.
    EXPECT_EQ(ExtractRelativePath(R"(c:\KITS)", R"(C:\Kits\a.wav)"), "a.wav");
    EXPECT_EQ(ExtractRelativePath(R"(D:\Kits)", R"(C:\Kits\a.wav)"), R"(C:\Kits\a.wav)");
}

TEST(WindowsSystem, TextIsStoredInTheCodePageUnlessThatLosesACharacter)
{
    EXPECT_EQ(EncodeStoredText("Café"), "Caf\xE9");
    // One character outside the code page keeps the whole string as it was, the é included.
    EXPECT_EQ(EncodeStoredText("Café ő"), "Café ő");
}

TEST(WindowsSystem, VersionsHaveTheirNumbersAndNames)
{
    // Fields left out take the struct's defaults, so {4, 0, false} gives kind 1 but {4, 0} gives
    // 9.
    const struct {
        TWindowsVersion version;
        int kind;
        const char* name;
    } cases[] = {
        {{4, 0, false}, 1, "Win98/Win95/WinME"},
        {{4, 0, false, true, false, true}, 2, "Win98/Win95/WinME"},
        {{4, 10, false}, 3, "Win98/Win95/WinME"},
        {{4, 10, false, true, false, true}, 4, "Win98/Win95/WinME"},
        {{4, 90, false}, 5, "Win98/Win95/WinME"},
        {{3, 10}, 6, "Unknown: Windows Version 3.10"},
        {{3, 50}, 7, "Unknown: Windows Version 3.50"},
        {{3, 51}, 8, "Unknown: Windows Version 3.51"},
        {{4, 0}, 9, "Win98/Win95/WinME"},
        {{5, 0}, 10, "Windows 2000"},
        {{5, 1}, 11, "Windows XP"},
        {{5, 2, true, false}, 12, "Windows Server 2003 / Windows Home Server"},
        {{5, 2, true, true, true}, 13, "Windows XP Professional X64 Edition"},
        {{5, 2, true, false, true, true}, 14, "Windows Server 2003 / Windows Home Server"},
        {{6, 0}, 15, "Windows Vista"},
        {{6, 0, true, false}, 16, "Windows Server 2008"},
        {{6, 1, true, true, true}, 17, "Windows 7"},
        {{6, 1, true, false}, 18, "Windows Server 2008 R2"},
        {{6, 2}, 0, "Unknown: Windows Version 6.2"},
        {{10, 0}, 0, "Unknown: Windows Version 10.0"},
    };
    for (const auto& [version, kind, name] : cases) {
        EXPECT_EQ(GetWindowsVersionKind(version), kind) << name;
        EXPECT_EQ(GetWindowsVersionName(version), name) << kind;
    }
    EXPECT_EQ(GetWindowsVersionKind(std::nullopt), wvUnknown);
    EXPECT_EQ(GetWindowsVersionName(std::nullopt), "error");
    EXPECT_TRUE(QueryWindowsVersion());
}

} // namespace
} // namespace kestu::platform
