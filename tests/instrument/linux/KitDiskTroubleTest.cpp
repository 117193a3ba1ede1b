/*
 * Makes saves of a kit and of a cell fail, through a cap on file size or through folder
 * permissions, and checks that what was saved before still plays. The constructor puts both files
 * on disk at level 0.5 and then swaps the sample in memory for one at 0.25, so a save that got
 * through would be heard. Both tests provoke their failures first and end with
 * ExpectOldFilesToPlay.
 */
#include "../KitFixture.h"
#include "platform/system/Files.h"
#include "shared/ScopeGuard.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestu::instrument::kit_test {
namespace {

/// A kit and a cell are on disk, and the instrument has moved on to another sample.
class KitDiskTrouble : public TKitFixture {
protected:
    KitDiskTrouble()
    {
        Effect.LoadSample(0, WriteWave("old.wav", 0.5f));
        Effect.SaveDrumKitPlusSamples(Kit);
        Effect.ExportCell(Cell, 0);
        Effect.ReplaceSample(0, 0, WriteWave("new.wav", 0.25f));
    }

    // A second effect that knows nothing but the files loads the kit, then imports the cell to pad
    // 1, so notes 36 and 37 must both sound at the old 0.5.
    void ExpectOldFilesToPlay() const
    {
        EXPECT_EQ(SampleFileOf(Effect, 0), Folder / "new.wav");
        EXPECT_THAT(FilesIn("Kits"), ElementsAre("Funk.dkt", "Funk.pad"));
        TMasterEffect other;
        other.LoadDrumKit(Kit);
        other.ImportCell(Cell, 1);
        EXPECT_THAT(SteadyLevels(other, 36), AreLevels(0.5f, 0.5f));
        EXPECT_THAT(SteadyLevels(other, 37), AreLevels(0.5f, 0.5f));
    }

    /// The message of what `save` raises; empty when it succeeds.
    template <typename TSave>
    static std::string ErrorOf(TSave save)
    {
        try {
            save();
            return {};
        } catch (const std::runtime_error& error) {
            return error.what();
        }
    }

    // Runs `save` while no file may grow beyond `bytes`. SIGXFSZ is ignored meanwhile because by
    // default it ends the process; once ignored, the write itself fails and `save` can raise its
    // error.
    template <typename TSave>
    static std::string ErrorWithRoomFor(rlim_t bytes, TSave save)
    {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit tight{bytes, limit.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        // Limit and signal handler belong to the whole process, so they must be back before the
        // next case.
        const shared::TScopeGuard restore([&] {
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        });
        setrlimit(RLIMIT_FSIZE, &tight);
        return ErrorOf(save);
    }

    const std::string Kit = Folder / "Kits/Funk.dkt";
    const std::string Cell = Folder / "Kits/Funk.pad";
};

TEST_F(KitDiskTrouble, AFullDiskCostsNoFileAndLeavesNoneBehind)
{
    const auto saveKit = [&] { Effect.SaveDrumKitPlusSamples(Kit); };
    const auto saveCell = [&] { Effect.ExportCell(Cell, 0); };
    const auto saveNewKit = [&] { Effect.SaveDrumKitPlusSamples(Folder / "Kits/New/New.dkt"); };
    const struct {
        rlim_t room;
        std::function<void()> save;
        const char* error;
    } cases[] = {
        {100, saveKit, "Unable to copy file. ("},
        {9000, saveKit, "Funk.dkt"}, // room for the sample, but not for the kit
        {100, saveCell, "Unable to copy file. ("},
        {9000, saveNewKit, "New.dkt"},
    };
    for (const auto& [room, save, error] : cases) {
        EXPECT_THAT(ErrorWithRoomFor(room, save), HasSubstr(error));
        EXPECT_THAT(FilesIn("Kits/Funk Samples"), ElementsAre("old.wav")) << error;
    }
    EXPECT_FALSE(platform::DirectoryExists(Folder / "Kits/New"));
    ExpectOldFilesToPlay();
}

TEST_F(KitDiskTrouble, AReadOnlyFolderCostsNoFile)
{
    // No folder is read-only to the superuser.
    constexpr uid_t nobody = 65534;
    const uid_t user = geteuid();
    chmod(Folder.Path().c_str(), 0755);
    // The samples folder stays writable, so that the refusal comes from the Kits folder alone.
    chmod((Folder / "Kits/Funk Samples").c_str(), 0777);
    chmod((Folder / "Kits").c_str(), 0555);
    // The user comes back first, since only the owner or the superuser may change the mode.
    const shared::TScopeGuard restore([&] {
        EXPECT_EQ(seteuid(user), 0);
        chmod((Folder / "Kits").c_str(), 0755);
    });
    // An empty list means that the other user cannot even reach the folder.
    if (user == 0 && (seteuid(nobody) != 0 || FilesIn("Kits").empty()))
        GTEST_SKIP() << "Cannot act as an ordinary user here.";

    EXPECT_THAT(ErrorOf([&] { Effect.SaveDrumKitPlusSamples(Kit); }), HasSubstr("Funk.dkt"));
    EXPECT_THAT(ErrorOf([&] { Effect.ExportCell(Cell, 0); }), HasSubstr("Funk.pad"));
    EXPECT_EQ(ErrorOf([&] { Effect.SaveDrumKitPlusSamples(Folder / "Kits/New.dkt"); }),
              "Unable to create directory for samples.");
    ExpectOldFilesToPlay();
}

} // namespace
} // namespace kestu::instrument::kit_test
