/*
 * Checks on Linux how the program finds its data folder, special folders and files, and how it
 * stores numbers. Each test builds the links, pointer files or locale it needs in a temporary
 * folder of its own and sets the environment variables that steer the lookup.
 */
#include "platform/system/Environment.h"
#include "shared/AutoFile.h"
#include "shared/FileUtils.h"
#include "shared/GlobalDirectories.h"
#include "shared/ScopeGuard.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <unistd.h>

namespace kestu::shared {
namespace {

TEST(LinuxPlaces, TheDataFolderIsFoundThroughALinkBeforeAnyPointer)
{
    const test::TTempFolder folder;
    const test::TScopedEnvironment dataHome("XDG_DATA_HOME", folder / "Home"),
        allUsers("ALLUSERSPROFILE", folder / "All");
    const std::string module = folder.MakeFolder("Module");
    EXPECT_EQ(TGlobalDirectories(module).DefaultDrumKitDir, "/Drum Kits");

    // The files of earlier rounds stay in place, so each round also shows that its folder outranks
    // those before it: the module's own over ALLUSERSPROFILE, and that over XDG_DATA_HOME.
    for (const std::string place : {"Home/Ostrelwick/Kestu", "All/Ostrelwick/Kestu", "Module"}) {
        folder.Write(place + "/Kestu Data.xml", "<r><datadir>" + folder.MakeFolder(place + "/D") + "</datadir></r>");
        EXPECT_EQ(FindDataDir(module), folder / (place + "/D"));
    }
    // A relative target counts from the folder that holds the link, so this one means Linked
    // beside Module, which is only made further down.
    ASSERT_EQ(symlink("../Linked", (folder / "Module/Kestu Data.lnk").c_str()), 0);
    EXPECT_EQ(FindDataDir(module), folder / "Module/D") << "a link to nothing is passed over";
    const std::string linked = folder.MakeFolder("Linked");
    EXPECT_EQ(FindDataDir(module), linked);
}

TEST(LinuxPlaces, AFolderVariableWithARelativeValueCountsAsUnset)
{
    // In the second row the relative "d" gives way to HOME with "/.local/share", and "t" to
    // TMPDIR. In the third nothing is absolute, which leaves an empty path and "/tmp".
    const struct {
        const char *Home, *DataHome, *Temp, *TmpDir;
        const char *CommonAppData, *Temporary;
    } cases[] = {
        {"/h", "/d", "/t", "/u", "/d", "/t"},
        {"/h", "d", "t", "/u", "/h/.local/share", "/u"},
        {"h", "./d", "../t", "u", "", "/tmp"},
    };
    for (const auto& places : cases) {
        const test::TScopedEnvironment home("HOME", places.Home), dataHome("XDG_DATA_HOME", places.DataHome),
            temp("TEMP", places.Temp), tmpDir("TMPDIR", places.TmpDir);
        EXPECT_EQ(platform::GetSpecialFolderPath(platform::sfCommonAppData), places.CommonAppData) << places.DataHome;
        EXPECT_EQ(platform::GetSpecialFolderPath(platform::sfTemporary), places.Temporary) << places.Temp;
    }
}

TEST(LinuxPlaces, ASearchEndsInATreeWithLinkCyclesAndSkipsHiddenFolders)
{
    const test::TTempFolder folder;
    folder.Write("a/.hidden/Kick.wav");
    // Each call gives 0 or -1, so the sum is 0 only if both links were made.
    ASSERT_EQ(symlink("..", (folder / "a/up").c_str()) + symlink(".", (folder / "a/self").c_str()), 0);
    int entered = 0;
    EXPECT_EQ(SearchFileRecursive(folder.Path(), "Kick.wav", true, [&](const auto&) { ++entered; }), "");
    EXPECT_EQ(entered, 2);
}

TEST(LinuxPlaces, NumbersKeepTheirPointInALocaleWithADecimalComma)
{
    const test::TTempFolder folder;
    ASSERT_EQ(std::system(("localedef -i de_DE -f ISO-8859-1 '" + folder / "de_DE" + "'").c_str()), 0);
    const test::TScopedEnvironment locales("LOCPATH", folder.Path());
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE"), nullptr);
    // The locale belongs to the whole process, so later tests would otherwise write commas too.
    const TScopeGuard restore([] { std::setlocale(LC_NUMERIC, "C"); });
    // Proves that the comma is in force, without which the cases below would show nothing.
    ASSERT_EQ(std::to_string(0.5), "0,500000");

    const std::pair<float, const char*> cases[] = {{0.5f, "0.5"}, {1.0f, "1"}, {0.3f, "0.300000011920929"}};
    for (const auto& [value, text] : cases) {
        TAutoFile document;
        document.AddFloat("x", value);
        EXPECT_EQ(document.StringOr("x"), text);
        EXPECT_EQ(document.FloatOr("x", 0), value);
    }
}

} // namespace
} // namespace kestu::shared
