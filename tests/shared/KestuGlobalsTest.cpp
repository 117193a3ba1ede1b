/*
 * Exercises the state that the plug-in shares across its instances: where its data folder is, its
 * options, its temporary renders and the work-arounds chosen for a host. The tests point
 * environment variables and the module folder into temporary folders, so that nothing of the real
 * machine is read or changed. ResetGlobals and FreeGlobals stand for the module being loaded again
 * and unloaded, which is when options are read back and saved.
 */
#include "shared/KestuGlobals.h"

#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/ScopeGuard.h"
#include "shared/TemporaryFiles.h"
#include "support/AllocationCounter.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace kestu::shared {
namespace {

using namespace platform;

TEST(DataFolder, IsSoughtBesideTheModuleAndThenThroughPointerFiles)
{
    const test::TTempFolder folder;
    const test::TScopedEnvironment allUsers("ALLUSERSPROFILE", folder / "All");
    const test::TScopedEnvironment common("XDG_DATA_HOME", folder / "Common");
    const std::string module = folder.MakeFolder("Module");
    // The element is found at whatever depth it lies, so the outer names here are arbitrary.
    const auto point = [&](const std::string& from, const std::string& to) {
        folder.Write(from + "/Kestu Data.xml", "<any><deep><datadir>" + to + "</datadir></deep></any>");
    };

    // Each step adds a place that comes before those so far. "." names a folder wherever the host was started, and
    // is never sought there.
    point("All/Ostrelwick/Kestu", ".");
    EXPECT_EQ(FindDataDir(module), "");
    point("All/Ostrelwick/Kestu", folder.MakeFolder("Shared"));
    // A pointer to a folder that does not exist is passed over, and the search goes on to the
    // shared place.
    point("Module", folder / "Nowhere");
    EXPECT_EQ(FindDataDir(module), folder / "Shared");
    point("Module", ".");
    // Beside the module a relative path is resolved against the module's folder, which is why "."
    // is accepted here and was refused above.
    EXPECT_EQ(FindDataDir(module), JoinPath(module, "."));
    folder.MakeFolder("Module/Sub/Data");
    point("Module", "Sub\\Data");
    EXPECT_EQ(FindDataDir(module), folder / "Module/Sub/Data");
    point("Module", folder.MakeFolder("Données"));
    EXPECT_EQ(FindDataDir(module), folder / "Données");
    folder.MakeFolder("Module/Kestu Data");
    EXPECT_EQ(FindDataDir(module), folder / "Module/Kestu Data");
}

TEST(DataFolder, NoPlaceComesFromAFolderThatTheEnvironmentNamesRelatively)
{
    const test::TTempFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    // From here the relative names All, Common and Temp do lead to existing folders, so a lookup
    // that accepted them would succeed and fail the test.
    std::filesystem::current_path(folder.Path());
    // Declared after the folder, so the old working folder is restored before the temporary one is
    // removed.
    const TScopeGuard back([&] { std::filesystem::current_path(before); });
    const test::TScopedEnvironment allUsers("ALLUSERSPROFILE", "All"), common("XDG_DATA_HOME", "Common"),
        home("HOME", folder.MakeFolder("Home")), temp("TEMP", "Temp");
    // The pointer files name this folder by its full path, so the relative place of the pointer
    // files is what must rule them out.
    const std::string data = folder.MakeFolder("Data");
    for (const std::string place : {"All", "Common"})
        folder.Write(place + "/Ostrelwick/Kestu/Kestu Data.xml", "<r><datadir>" + data + "</datadir></r>");
    folder.MakeFolder("Temp");

    EXPECT_EQ(FindDataDir(folder.MakeFolder("Module")), "");
    EXPECT_NE(GetSpecialFolderPath(sfTemporary), "Temp");
}

TEST(DataFolder, CrashReportsGoToTheFirstFolderThatCanBeWritten)
{
    const test::TScopedGlobals globals;
    // Neither a debug folder nor the module folder exists here, so the temporary folder is left.
    // With an existing module folder that one is taken, and a debug folder inside the data folder
    // goes before both.
    EXPECT_EQ(TGlobalDirectories(globals.Folder / "Gone").DebugDataDir(), globals.Folder / "Temp");
    EXPECT_EQ(GetGlobals().Directories.DebugDataDir(), globals.Folder / "");
    const std::string debugData = globals.Folder.MakeFolder("Kestu Data/Debug Data");
    EXPECT_EQ(TGlobalDirectories(globals.Folder.Path()).DebugDataDir(), debugData);
    // Finding out whether the folder can be written leaves no file behind.
    EXPECT_TRUE(ListFolder(debugData).empty());
}

TEST(Globals, OptionsOutliveTheModuleAndEmptyListsGetTheStandardFolders)
{
    const test::TScopedGlobals globals;
    EXPECT_FALSE(GetGlobals().ShowDebugMenu);
    GetGlobals().Options.AddSampleDir("Mes échantillons", "somewhere");
    // This folder exists, yet it is not added below, because the list of sample folders already
    // has an entry.
    globals.Folder.MakeFolder("Kestu Data/Samples");
    const std::string kits = globals.Folder.MakeFolder("Kestu Data/Drum Kits");
    globals.Folder.Write("ShowDebugMenu.txt");

    // Saves the options and builds the globals anew, which reads the options back and notices
    // ShowDebugMenu.txt beside the module.
    ResetGlobals(globals.Folder.Path());
    EXPECT_THAT(GetGlobals().Options.SampleDirs.Get(),
                testing::ElementsAre(TTextInfo{"Mes échantillons", "somewhere"}));
    EXPECT_THAT(GetGlobals().Options.DrumKitDirs.Get(), testing::ElementsAre(TTextInfo{"Drum Kits", kits}));
    EXPECT_TRUE(GetGlobals().ShowDebugMenu);
}

TEST(Globals, ADamagedOptionsFileIsKeptWhereverMemoryRunsOutWhileItIsRead)
{
    const test::TScopedGlobals globals;
    TKestuOptions options;
    options.LastCellDir = "/cells";
    options.AddSampleDir("Mine", "/mine");
    options.Save(globals.Folder / "whole");
    const std::string whole = globals.Folder.Read("whole");
    // Six bytes are the end marker of four and the last two bytes of the value before it.
    const std::string path = JoinPath(globals.DataDir, "Kestu.options");
    // Cut short in the middle of the last value.
    const std::string damaged = whole.substr(0, whole.size() - 6);
    // Round k lets the allocation numbered k fail. The rounds go on until one ends without a
    // failure, so each allocation made during the reading has had its turn.
    for (std::size_t k = 0;; ++k) {
        // Each round starts from the same damaged file and without a copy left by the round
        // before.
        SaveFile(path, AsBytes(damaged));
        RemoveFile(path + ".damaged");
        bool failed = false;
        {
            const test::TFailingAllocations failing(k);
            try {
                ResetGlobals(globals.Folder.Path());
            } catch (const std::bad_alloc&) {
                // Then there are no settings to save.
            }
            // Asked for separately, since a failure may be handled inside ResetGlobals and never
            // reach the catch. The inner scope then ends, so that the code below can allocate
            // again.
            failed = failing.Failed();
        }
        // Freeing the globals may save settings over the options file. By then the damaged bytes
        // must be either in the copy or still in place, and the check accepts both.
        FreeGlobals();
        const std::string kept = FileExists(path + ".damaged") ? globals.Folder.Read("Kestu Data/Kestu.options.damaged")
                                                               : globals.Folder.Read("Kestu Data/Kestu.options");
        ASSERT_EQ(kept, damaged) << "memory ran out at allocation " << k;
        if (!failed)
            break;
    }
}

TEST(Globals, OnlyListedRendersInTheTemporaryFolderAreDeleted)
{
    const test::TScopedGlobals globals;
    // A render is deleted when it lies directly in the temporary folder, its name contains
    // "Rendered" and it ends in .wav; each row marked false breaks one of these.
    const struct {
        const char* name;
        bool deleted;
    } files[] = {
        {"Temp/Rendered.wav", true},           {"Temp/Kick 2 Rendered 01.wav", true}, {"Temp/é.wav", false},
        {"Temp/Kick Rendered.wav.txt", false}, {"Temp/Sub/Kick Rendered.wav", false}, {"Mine/Kick Rendered.wav", false},
    };
    for (const auto& file : files)
        AddTemporaryFile(globals.Folder.Write(file.name));
    // The text begins with the temporary folder, but the path leads out of it.
    AddTemporaryFile(globals.Folder / "Temp/../Mine/Kick Rendered.wav");
    // A listed file that is already gone must not stop the deletion, and the list is emptied all
    // the same.
    AddTemporaryFile(globals.Folder / "Temp/Gone Rendered.wav");
    AddTemporaryFile("Rendered.wav");

    DeleteTemporaryFiles();
    for (const auto& [name, deleted] : files)
        EXPECT_NE(FileExists(globals.Folder / name), deleted) << name;
    EXPECT_TRUE(FileExists(globals.Folder / "Mine/Kick Rendered.wav"));
    EXPECT_EQ(globals.Folder.Read("Kestu Data/Temp File List.txt"), "");
}

TEST(Policies, FollowTheModuleNameAndTheHost)
{
    // The number right before "Out" or "out" is doubled and limited to 32: 3 gives 6, 8 gives 16,
    // 20 gives 32. A number of 0 fixes nothing, and neither does "OUT". The last two rows show
    // that a host rule can start at a version, here 8200.
    const struct {
        const char* host;
        int version;
        const char* module;
        bool fixed, useMax;
        int count;
    } cases[] = {
        {"", 0, "Kestu 3 Out.dll", true, false, 6},
        {"", 0, "Kestu2 8out.so", true, false, 16},
        {"", 0, "Kestu 20 Out.dll", true, false, 32},
        {"", 0, "Kestu 99999999999999999999 Out.dll", true, false, 32},
        {"", 0, "Kestu 0 Out.dll", false, false, 32},
        {"cakewalk", 0, "Kestu 8 OUT.dll", false, false, 32},
        {"The Cakewalk Host", 0, "Kestu 2 Out.dll", true, true, 4},
        {"Cubase VST", 8199, "Kestu.dll", false, false, 32},
        {"Cubase VST", 8200, "Kestu.dll", true, true, 32},
    };
    // One object serves for all rows, so a policy left over from the row before would show.
    TWorkAroundPolicies policies;
    for (const auto& [host, version, module, fixed, useMax, count] : cases) {
        policies.UpdatePolicies(host, version, module);
        EXPECT_EQ(std::tuple(policies.OutputsAreFixed(), policies.UseMaxOutputs(), policies.FixedOutputCount()),
                  std::tuple(fixed, useMax, count))
            << host << ", " << module;
    }
}

} // namespace
} // namespace kestu::shared
