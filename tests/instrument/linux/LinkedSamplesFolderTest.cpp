/*
 * Saves a kit twice and a cell once through a samples folder that is a symbolic link, and checks
 * that the folder behind it loses no file.
 */
#include "../KitFixture.h"

#include <filesystem>

namespace kestu::instrument::kit_test {
namespace {

using LinkedSamplesFolder = TKitFixture;

TEST_F(LinkedSamplesFolder, LosesNothingOfTheFolderItLeadsTo)
{
    Folder.Write("Library/Mine.wav");
    std::filesystem::create_directory_symlink(Folder / "Library", Folder.MakeFolder("Kits") + "/Funk Samples");
    Effect.LoadSample(0, WriteWave("a.wav", 0.5f));
    Effect.LoadSample(1, WriteWave("b.wav", 0.25f));
    Effect.SaveDrumKitPlusSamples(Folder / "Kits/Funk.dkt");
    // With pad 1 reset, the second save no longer needs b.wav, yet the file must stay.
    Effect.ResetPad(1);
    Effect.SaveDrumKitPlusSamples(Folder / "Kits/Funk.dkt");
    Effect.ExportCell(Folder / "Kits/Funk.cel", 0);
    EXPECT_THAT(FilesIn("Library"), UnorderedElementsAre("Mine.wav", "a.wav", "b.wav"));
}

} // namespace
} // namespace kestu::instrument::kit_test
