/*
 * Checks a whole TMasterEffect from outside: the identity taken from its module's file name,
 * resets, the trigger map loaded at construction, and what happens at the end of its life. State
 * passes between instances through the data folder and the list of temporary files, so tests that
 * build further instances set up that folder first. Bad indexes are judged by comparing the
 * complete saved chunk before and after.
 */
#include "instrument/InstrumentFixture.h"
#include "instrument/ModuleIdentity.h"
#include "shared/TemporaryFiles.h"

namespace kestu::instrument {
namespace {

using namespace testing;
using Instrument = test::TInstrumentFixture;

TEST(ModuleIdentity, FollowsTheOutputCountInTheFileName)
{
    // No count and a count of 0 give the same identity. Larger counts stop at 16, so "20out"
    // yields "qm16" and a product name that differs from the file's own.
    const std::array<const char*, 3> cases[] = {
        {"Kestu.dll", "w716", "Kestu"},
        {"Kestu 0 Out.dll", "w716", "Kestu"},
        {"Kestu 4 Out.dll", "qm04", "Kestu 4 Out"},
        {"Kestu 20out.so", "qm16", "Kestu 16 Out"},
    };
    for (const auto& [fileName, id, product] : cases)
        EXPECT_THAT(IdentityOfModule(fileName), FieldsAre(id, product)) << fileName;
}

TEST_F(Instrument, ResetsToAnEmptyKitAndCanSpareLockedPads)
{
    AddLayer(2);
    AddLayer(3);
    Effect.MutablePads()[3].SetIsLocked(true);
    Effect.MutablePads()[15].SetRegion({0, 1, 2, 3});
    Effect.SelectPad(3);
    Effect.SetDrumKitInfo({true, "Rock.dkt", "Rock"});
    Effect.SetTriggerMapFileName("Mine.ini");

    // Pad 3 is locked and keeps its layer, but the selection still returns to pad 0. Default notes
    // run upwards from 36, so pad 15 goes back to 36 + 15 = 51. The kit's file name stays while
    // its title is replaced.
    Effect.ResetUnlockedPads();
    EXPECT_THAT(LayerLevels(2), IsEmpty());
    EXPECT_THAT(LayerLevels(3), SizeIs(1));
    EXPECT_THAT(Effect.DrumKitInfo(), FieldsAre(false, "Rock.dkt", "(no kit)"));
    EXPECT_THAT(Effect.Pads()[15].Region(), FieldsAre(127, 51, 51, 51));
    EXPECT_EQ(Effect.TriggerMapFileName(), "");
    EXPECT_EQ(Effect.PadSelected(), 0);
    EXPECT_THAT(PadsWith(&engine::TDrumPad::IsMultiSelected), ElementsAre(0));

    Effect.ResetParameters();
    EXPECT_THAT(LayerLevels(3), IsEmpty());
}

TEST_F(Instrument, StartsWithTheDefaultTriggerMapUnlessItIsDamaged)
{
    const std::string folder = Globals.Folder.MakeFolder("Kestu Data/Trigger Maps");
    Effect.MutablePads()[0].SetRegion({9, 60, 62, 61});
    Effect.SaveTriggerMap(platform::JoinPath(folder, "Default.ini"));
    EXPECT_THAT(TMasterEffect().Pads()[0].Region(), FieldsAre(9, 60, 62, 61));

    // The saved map has to go first, so that notes 60 to 62 cannot come from it when the damaged
    // one is tried.
    platform::RemoveFile(platform::JoinPath(folder, "Default.ini"));
    Globals.Folder.Write("Kestu Data/Trigger Maps/Default.map", "AutoFileData and no more");
    EXPECT_THAT(TMasterEffect().Pads()[0].Region(), FieldsAre(127, 36, 36, 36));
}

// Uses no fixture, because the fixture's Effect would be a further living instance and
// second.reset() would not end the last one.
TEST(InstrumentLife, TheLastInstanceDeletesTheTemporaryFiles)
{
    const test::TScopedGlobals globals;
    const std::string file = globals.Folder.Write("Temp/Kick Rendered.wav");
    shared::AddTemporaryFile(file);
    auto first = std::make_unique<TMasterEffect>();
    auto second = std::make_unique<TMasterEffect>();

    first.reset();
    EXPECT_TRUE(platform::FileExists(file));
    second.reset();
    EXPECT_FALSE(platform::FileExists(file));
}

TEST_F(Instrument, IndexesOutOfRangeDoNothing)
{
    const std::string file = AddLayer(0);
    // Gives PastePad something to paste, so that it cannot pass merely because nothing was copied.
    Effect.CopyPad(0);
    const platform::TBytes before = Effect.GetChunk();

    using TOnPad = void (TMasterEffect::*)(int);
    using TOnLayer = void (TMasterEffect::*)(int, int);
    // 16 is the first index past the last pad, and INT_MAX would overflow in a check that adds to
    // the index first.
    for (const int bad : {-1, 16, INT_MAX}) {
        for (const TOnPad operation : std::initializer_list<TOnPad>{
                 &TMasterEffect::ChokeCutGroup, &TMasterEffect::ReleasePad, &TMasterEffect::TogglePadMultiSelect,
                 &TMasterEffect::MutePad, &TMasterEffect::SoloPad, &TMasterEffect::CutPad, &TMasterEffect::PastePad,
                 &TMasterEffect::PasteLayer, &TMasterEffect::ResetPad, &TMasterEffect::RenderPadToRam})
            (Effect.*operation)(bad);
        for (const TOnLayer operation : std::initializer_list<TOnLayer>{
                 &TMasterEffect::SwapPad, &TMasterEffect::CopyPad, &TMasterEffect::CutLayer,
                 &TMasterEffect::DuplicateLayer, &TMasterEffect::DeleteSample, &TMasterEffect::LoadNextSample}) {
            (Effect.*operation)(bad, 0);
            (Effect.*operation)(0, bad);
        }
        Effect.SelectPad(bad, false, 1);
        Effect.TriggerLinkedPads(bad, 127);
        Effect.LoadSample(bad, file);
        Effect.ReplaceSample(0, bad, file);
        Effect.SetKestuPar(bad, 0, pnPadPitch, 1);
        Effect.SetKestuPar(0, bad, pnSamplePitch, 1);
    }
    EXPECT_EQ(Effect.GetChunk(), before);
    EXPECT_THAT(TakeHits(), IsEmpty());
}

} // namespace
} // namespace kestu::instrument
