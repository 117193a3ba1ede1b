#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "platform/windows/WindowsVersion.h"

#include <gtest/gtest.h>

namespace kestu::platform {
namespace {

TEST(WindowsSystem, PathsKnowDrivesAndShares)
{
    EXPECT_EQ(ExtractFileDir(R"(C:\a.wav)"), R"(C:\)");
    EXPECT_EQ(CanonicalizePath(R"(\\server\share\..\a/b)"), R"(\\server\share\a\b)");
    EXPECT_EQ(ExtractRelativePath(R"(c:\KITS)", R"(C:\Kits\a.wav)"), "a.wav");
    EXPECT_EQ(ExtractRelativePath(R"(D:\Kits)", R"(C:\Kits\a.wav)"), R"(C:\Kits\a.wav)");
}

TEST(WindowsSystem, TextIsStoredInTheCodePageUnlessThatLosesACharacter)
{
    EXPECT_EQ(EncodeStoredText("Café"), "Caf\xE9");
    EXPECT_EQ(EncodeStoredText("Café ő"), "Café ő");
}

TEST(WindowsSystem, VersionsHaveTheirNumbersAndNames)
{
    const struct {
        TWindowsVersion version;
        int kind;
        const char* name;
    } cases[] = {
        {{4, 10, false, true, false, true}, 4, "Win98/Win95/WinME"},
        {{5, 2, true, true, true}, 13, "Windows XP Professional X64 Edition"},
        {{6, 1, true, false}, 18, "Windows Server 2008 R2"},
        {{10, 0}, 0, "Unknown: Windows Version 10.0"},
    };
    for (const auto& [version, kind, name] : cases) {
        EXPECT_EQ(GetWindowsVersionKind(version), kind);
        EXPECT_EQ(GetWindowsVersionName(version), name);
    }
    EXPECT_TRUE(QueryWindowsVersion());
}

} // namespace
} // namespace kestu::platform
