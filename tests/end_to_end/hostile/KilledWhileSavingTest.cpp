/*
 * Kills a process in the middle of a save and checks that what stays on disk is wholly the old
 * data or wholly the new. Each test body plays two parts, told apart by `VictimsFile`: where that
 * is empty it prepares the files and starts itself again through `RunVictim`, and where it is set
 * it saves and ends in `DieDuring`, which does not return. The path and the moment of death reach
 * the victim in environment variables, and the first process then judges the files that the victim
 * left.
 */
#include "end_to_end/hostile/Mischief.h"
#include "instrument/MasterEffect.h"
#include "support/KitFixtures.h"
#include "support/ScopedGlobals.h"
#include "support/SuddenDeath.h"

#include <set>
#include <thread>

namespace kestu::test {
namespace {

using namespace platform;

using TFolderState = std::set<std::pair<std::string, std::uint64_t>>;

// Takes in names and sizes at every depth, but no contents: a file rewritten at the same length
// looks unchanged.
TFolderState StateOfFolder(const std::string& folder)
{
    TFolderState state;
    for (const TFolderEntry& entry : ListFolder(folder)) {
        const std::string path = JoinPath(folder, entry.Name);
        // The saver may remove a file between the listing and this call, so a size that cannot be
        // had counts as 0.
        state.emplace(path, FileSize(path).value_or(0));
        if (entry.IsFolder)
            state.merge(StateOfFolder(path));
    }
    return state;
}

/// Each test runs itself in a second process, the victim, which saves and is killed.
class KilledWhileSaving : public testing::Test {
protected:
    /// Empty in the first process.
    const std::string VictimsFile = ReadEnvironmentVariable("KESTU_VICTIMS_FILE");

    /// The victim dies as it sees the folder change for the `changes`th time, or else when it has saved.
    void RunVictim(const std::string& file, int changes) const
    {
        const TScopedEnvironment temp("TEMP", fVictimsTemp.Path());
        const TScopedEnvironment windowsTemp("TMP", fVictimsTemp.Path());
        const TScopedEnvironment fileVariable("KESTU_VICTIMS_FILE", file);
        const TScopedEnvironment changesVariable("KESTU_VICTIMS_CHANGES", std::to_string(changes));
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        // The filter names just the running test, so the second process enters the same body and
        // finds its `VictimsFile` set.
        EXPECT_TRUE(IsKilledWhenRunWith(std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name()));
    }

    [[noreturn]] static void DieDuring(const std::string& folder, const std::function<void()>& save)
    {
        // Must come before the saver starts, or its first change would already be part of the
        // starting state and go uncounted.
        TFolderState seen = StateOfFolder(folder);
        std::atomic<bool> isSaved = false;
        const std::jthread saver([&] {
            save();
            isSaved = true;
        });
        // With 2 changes asked for, the first difference takes `left` to 1 and the second to 0,
        // which ends the loop. Changes that fall between two looks count as one.
        for (int left = std::stoi(ReadEnvironmentVariable("KESTU_VICTIMS_CHANGES")); left > 0 && !isSaved;) {
            TFolderState now = StateOfFolder(folder);
            left -= now != seen ? 1 : 0;
            seen = std::move(now);
        }
        // Comes before the saver would be joined at the end of the scope, so the save is cut off
        // wherever it stands.
        KillThisProcess();
    }

    // More changes than a save is expected to make, so that the loop in `DieDuring` ends through
    // `isSaved` instead.
    static constexpr int Never = 1'000'000;

private:
    /// A victim cannot clear up after itself.
    TTempFolder fVictimsTemp;
};

TEST_F(KilledWhileSaving, LeavesTheOldOptionsOrTheNewOnes)
{
    if (!VictimsFile.empty()) {
        std::optional<host::TModule> module(VictimsFile);
        // Opened and closed in this one statement, which leaves just the unloading to the saver's
        // thread.
        TInstance{*module};
        DieDuring(JoinPath(ExtractFileDir(VictimsFile), "Kestu Data"), [&] { module.reset(); });
    }

    // The module writes every option as it unloads, and this one makes that take a while.
    TInstalledModule installed;
    installed.SetOption("LastPadDir", std::string(500'000, 'x'));
    const std::string name = "Kestu Data/Kestu.options";
    const std::string oldOptions = installed.Folder.Read(name);
    // An undisturbed save gives the new options to compare with. They must differ from the old
    // ones, or the rounds below could not tell which were left.
    RunVictim(installed.Path, Never);
    const std::string newOptions = installed.Folder.Read(name);
    ASSERT_GT(newOptions.size(), oldOptions.size());

    for (TTrial trial(6); trial.NextRound();) {
        // The round before may have left the new options.
        installed.Folder.Write(name, oldOptions);
        // The six short rounds die at change 1, 2, 3, 4, 1 and 2.
        RunVictim(installed.Path, 1 + trial.Round() % 4);
        const std::string left = installed.Folder.Read(name);
        EXPECT_TRUE(left == oldOptions || left == newOptions) << left.size() << " bytes";
        trial.Count(left == oldOptions ? "kills left the old options" : "kills left the new options");
    }
}

constexpr int SavedPads = 3;

/// The samples have the same names in every kit, and differ in length. The last has no file.
void FillKit(instrument::TMasterEffect& kit, const TTempFolder& sources, int frames)
{
    for (int pad = 0; pad < SavedPads; ++pad) {
        const std::string file = sources.Write(std::to_string(pad) + ".wav", SteadyWave(0.5f, frames));
        kit.LoadSample(pad, file);
        if (pad == SavedPads - 1)
            RemoveFile(file);
    }
}

// Loads the kit into a fresh instrument, so the lengths come from the disk alone. They tell an old
// sample from a new one of the same name.
std::vector<int> SampleLengthsOf(const std::string& kitFile)
{
    instrument::TMasterEffect kit;
    kit.LoadDrumKit(kitFile);
    std::vector<int> lengths;
    for (int pad = 0; pad < SavedPads; ++pad)
        lengths.push_back(kit.Pads()[pad].LayerManager().GetLayerData(0)->Sample.SampleFrames());
    return lengths;
}

// The module saves a kit only through a file dialog, so this victim calls the instrument itself.
TEST_F(KilledWhileSaving, LeavesTheOldKitOrTheNewOneWithAllItsSamples)
{
    constexpr int OldFrames = 1000;
    constexpr int NewFrames = 30'000;
    const TScopedGlobals globals;
    if (!VictimsFile.empty()) {
        instrument::TMasterEffect kit;
        FillKit(kit, globals.Folder, NewFrames);
        DieDuring(ExtractFileDir(VictimsFile), [&] {
            // The file's name tells the victim which way to save.
            VictimsFile.ends_with("Gathered.dkt") ? kit.SaveDrumKitPlusSamples(VictimsFile)
                                                  : kit.SaveDrumKitSimple(VictimsFile);
        });
    }

    for (TTrial trial(8); trial.NextRound();) {
        const TTempFolder folder;
        // Rounds 0 and 4 save the simple kit, the others the gathered one.
        const bool gathers = trial.Round() % 4 != 0;
        const std::string file = JoinPath(folder.MakeFolder("Kits"), gathers ? "Gathered.dkt" : "Simple.dkt");
        {
            instrument::TMasterEffect kit;
            FillKit(kit, folder, OldFrames);
            kit.SaveDrumKitPlusSamples(file);
        }
        // One round lets the save finish, and then nothing but the new kit will do.
        const bool finishes = trial.Round() == 1;
        RunVictim(file, finishes ? Never : trial.Dice.Between(1, gathers ? 12 : 3));

        const std::vector<int> lengths = SampleLengthsOf(file);
        // The first pad decides which kit this is, and the others must agree: lengths of 1000,
        // 30000 and 1000 would be a mixture and fail.
        const bool isNew = finishes || lengths[0] == NewFrames;
        EXPECT_THAT(lengths, testing::Each(isNew ? NewFrames : OldFrames));
        trial.Count(isNew ? "kills left the new kit" : "kills left the old kit");
    }
}

} // namespace
} // namespace kestu::test
