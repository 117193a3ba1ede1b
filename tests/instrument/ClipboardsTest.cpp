/*
 * Tests cutting, copying, pasting, swapping and duplicating pads and layers. The fixture's
 * AddLayer loads a sample of a given level and returns its file, and LayerLevels then tells which
 * sounds a pad holds. Comparing whole chunks proves that an operation has changed nothing.
 */
#include "instrument/InstrumentFixture.h"

namespace kestu::instrument {
namespace {

using namespace testing;
using Clipboards = test::TInstrumentFixture;

TEST_F(Clipboards, ACutPadReplacesAllOfAnotherEvenWithoutItsFiles)
{
    // Deletes the file once its layer is loaded, so the sound exists in memory only and its layer
    // counts as orphaned.
    platform::RemoveFile(AddLayer(0, 0.25f));
    Effect.MutablePads()[0].SetPitch(3);
    for (int i = 0; i < 3; ++i)
        AddLayer(1);

    Effect.CutPad(0);
    EXPECT_THAT(LayerLevels(0), IsEmpty());
    // An orphan on the clipboard does not count until it is pasted back onto a pad.
    EXPECT_FALSE(Effect.OrphanedSamplesExist());

    Effect.PastePad(1);
    EXPECT_THAT(LayerLevels(1), ElementsAre(0.25f));
    EXPECT_EQ(Effect.Pads()[1].Pitch(), 3);
    EXPECT_EQ(Effect.Pads()[1].Region().RootNote, 37);
    EXPECT_TRUE(Effect.OrphanedSamplesExist());
}

TEST_F(Clipboards, AMissingLayerMovesWithItsPadAndOnItsOwn)
{
    AddLayer(0, 0.25f);
    const std::string lost = AddLayer(0, 0.5f);
    // The chunk is taken while both files exist. Loading it after one is deleted gives a layer
    // that is marked missing but still knows its file name.
    const platform::TBytes opened = Effect.GetChunk();
    platform::RemoveFile(lost);
    ASSERT_TRUE(Effect.SetChunk(opened));
    const auto missingOn = [&](int pad, int layer) {
        const engine::TLayerRef slot = Effect.Pads()[pad].LayerManager().GetLayerData(layer);
        return slot->IsMissing() && slot->Sample.Filename() == lost;
    };

    Effect.SwapPad(0, 1);
    EXPECT_TRUE(missingOn(1, 1));
    Effect.CutPad(1);
    Effect.PastePad(2);
    EXPECT_TRUE(missingOn(2, 1));
    Effect.CutLayer(2, 1);
    Effect.PasteLayer(3);
    EXPECT_TRUE(missingOn(3, 0));
    EXPECT_THAT(LayerLevels(2), ElementsAre(0.25f));
}

TEST_F(Clipboards, PastingNothingChangesNothing)
{
    AddLayer(0);
    Effect.RenamePad(0, "Mine");
    // Copies an empty pad, then clears the pad clipboard, so neither paste below has anything to
    // insert.
    Effect.CopyPad(1);
    Effect.FreePadData();
    const platform::TBytes before = Effect.GetChunk();

    Effect.PastePad(0);
    Effect.PasteLayer(0);
    EXPECT_EQ(Effect.GetChunk(), before);
}

TEST_F(Clipboards, PadsAreCopiedAndSwappedWithoutTheClipboard)
{
    AddLayer(0, 0.25f);
    AddLayer(1, 0.5f);
    AddLayer(1, 0.75f);
    AddLayer(5, 0.125f);
    // Puts a known pad on the clipboard first. Pasting it at the end shows that swaps and direct
    // copies have left it alone.
    Effect.CutPad(5);

    Effect.SwapPad(0, 1);
    EXPECT_THAT(LayerLevels(0), ElementsAre(0.5f, 0.75f));
    EXPECT_THAT(LayerLevels(1), ElementsAre(0.25f));
    EXPECT_EQ(Effect.Pads()[1].PadName(), "Sound 1");

    Effect.CopyPad(1, 0);
    // Copying or swapping a pad with itself must not lose its layers.
    Effect.CopyPad(0, 0);
    Effect.SwapPad(0, 0);
    EXPECT_THAT(LayerLevels(0), ElementsAre(0.25f));

    Effect.PastePad(5);
    EXPECT_THAT(LayerLevels(5), ElementsAre(0.125f));
}

TEST_F(Clipboards, ALayerTakesItsNameFromOnePadToTheNext)
{
    Effect.LoadSample(0, WriteSample("A kick with a long name.wav", 0.25f));
    Effect.CutLayer(0, 0);
    // Cutting the last layer clears the name of the pad.
    EXPECT_EQ(Effect.Pads()[0].PadName(), "");

    AddLayer(2);
    Effect.PasteLayer(1);
    // A pad that already has a name keeps it, while the empty pad 1 takes the file's name, cut to
    // 16 characters.
    Effect.PasteLayer(2);
    EXPECT_EQ(Effect.Pads()[1].PadName(), "A kick with a lo");
    EXPECT_EQ(Effect.Pads()[2].PadName(), "Sound 1");

    Effect.DuplicateLayer(2, 0);
    // The duplicate goes to the end, behind the pasted layer, not next to its source.
    EXPECT_THAT(LayerLevels(2), ElementsAre(0.5f, 0.25f, 0.5f));
}

TEST_F(Clipboards, TellWhatWasCopiedLast)
{
    AddLayer(0);
    Effect.CopyLayer(0, 0);
    EXPECT_EQ(Effect.LastCopyAction(), "LayerData");
    Effect.CopyPad(0);
    Effect.DuplicateLayer(0, 0);
    // Duplicating a layer is no copy to the clipboard, so the pad is still the last one.
    EXPECT_EQ(Effect.LastCopyAction(), "PadData");
}

} // namespace
} // namespace kestu::instrument
