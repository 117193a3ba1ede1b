/*
 * Checks which layers of a pad sound for a hit of a given velocity, and how edits to the layer
 * list carry ranges, selection, files and settings along. The tests tell layers apart by loudness:
 * numbered layers have the levels 1, 2, 4 and 8, so a sum names the set that played, as 11 can be
 * 1 + 2 + 8 and nothing else. Steps of a test build on the state that earlier ones left, so their
 * order matters.
 */
#include "EngineFixture.h"
#include "platform/system/Files.h"
#include "shared/AutoFile.h"

#include <map>

namespace kestu::engine {
namespace {
using namespace shared;
using namespace testing;

class LayerChoice : public TPadTest {
protected:
    LayerChoice()
    {
        Pad.SetVelToAmp(0);
        AddNumberedLayers(4);
        // At velocity 0.85 layers 0, 1 and 3 are candidates, at 0.5 layers 1, 2 and 3, at 0.3
        // layer 2 alone, and at 0 none.
        const TRangeItem ranges[] = {{0.8f, 1}, {0.5f, 1}, {0.2f, 0.6f}, {0.5f, 0.9f}};
        for (int i = 0; i < 4; ++i)
            Layers.SetVelocityRange(i, ranges[i]);
    }
};

TEST_F(LayerChoice, EachModePlaysItsLayers)
{
    const TSignal velocities = {1, 0.85f, 0.85f, 0.3f, 0.85f, 0.5f, 0.5f, 0};
    // lmSingle and lmVelocity pass over the ranges: at velocity 0, which no range holds, they
    // still give 4 and 8. In lmRoundRobin a lone candidate does not use up a turn: after layer 0
    // has played, 0.3 gives layer 2, yet the next 0.85 goes on to layer 1.
    const std::pair<TLayerMode, TSignal> cases[] = {
        {lmSingle, {4, 4, 4, 4, 4, 4, 4, 4}},          {lmRoundRobin, {2, 8, 1, 4, 2, 4, 8, 0}},
        {lmVelocity, {1, 1, 1, 4, 1, 4, 4, 8}},        {lmLayerTight, {3, 11, 11, 4, 11, 14, 14, 0}},
        {lmLayerLoose, {3, 11, 11, 4, 11, 14, 14, 0}}, {lmVelocityEx, {1, 1, 1, 4, 1, 2, 2, 0}},
    };
    Layers.SetLayerIndex(2);
    for (const auto& [mode, expected] : cases) {
        Layers.SetLayerMode(mode);
        TSignal heard;
        for (const float velocity : velocities)
            heard.push_back(Hit(velocity));
        EXPECT_EQ(heard, expected) << "mode " << mode;
    }
}

TEST_F(LayerChoice, RandomModeDrawsEvenlyAmongTheCandidates)
{
    Layers.SetLayerMode(lmRandom);
    std::map<float, int> counts;
    for (int i = 0; i < 3000; ++i)
        ++counts[Hit(0.85f)];
    // Three candidates share 3000 hits, about 1000 each with a spread near 26, so these bounds
    // hardly fail by chance.
    const auto aThird = AllOf(Gt(800), Lt(1200));
    EXPECT_THAT(counts, ElementsAre(Pair(1, aThird), Pair(2, aThird), Pair(8, aThird)));
}

TEST_F(LayerChoice, AutoSelectFollowsOnlyModesThatPlayOneLayer)
{
    Pad.Trigger(0.3f, 0, true);
    EXPECT_EQ(Pad.LayerIndex(), 0);
    Layers.SetLayerMode(lmVelocityEx);
    Pad.Trigger(0.3f, 0, false);
    EXPECT_EQ(Pad.LayerIndex(), 0);
    Pad.Trigger(0.3f, 0, true);
    EXPECT_EQ(Pad.LayerIndex(), 2);
}

TEST_F(LayerChoice, SingleModePlaysWhatTheEditorShowsAfterADelete)
{
    Layers.SetLayerMode(lmSingle);
    Layers.SetLayerIndex(3);
    // Three layers remain, so index 3 is gone and the choice falls back to 0, which now holds the
    // layer of level 2.
    Layers.DeleteLayer(0);
    EXPECT_EQ(Layers.LayerIndex(), 0);
    EXPECT_EQ(Hit(), 2);
}

TEST_F(LayerChoice, RangesFollowTheirLayers)
{
    // A target past the end means the last place, so the levels become 2, 4, 8, 1, and the next
    // move makes them 8, 2, 4, 1. Source 5 does not exist and changes nothing. Ranges left behind
    // at their places would make the full hit 8 + 2 = 10, not 3.
    Layers.MoveLayer(0, 7);
    Layers.MoveLayer(2, 0);
    Layers.MoveLayer(5, 0);
    EXPECT_THAT(LevelsOf(Layers), ElementsAre(8, 2, 4, 1));
    EXPECT_EQ(Hit(1), 3);
    Layers.DeleteLayer(1);
    EXPECT_THAT(LevelsOf(Layers), ElementsAre(8, 4, 1));
    EXPECT_EQ(Hit(0.5f), 12);
    EXPECT_EQ(Layers.VelocityRange(7), TRangeItem());

    TLayerManager other;
    Layers.CopyRangeData();
    other.PasteRangeData();
    EXPECT_EQ(other.VelocityRanges(), Layers.VelocityRanges());
}

class LayerSet : public TPadTest {
protected:
    std::string Marks() const
    {
        std::string marks;
        for (int i = 0; i < Layers.SampleCount(); ++i)
            marks += i == Layers.LayerIndex()     ? (Layers.GetLayerSelected(i) ? 'C' : 'c')
                     : Layers.GetLayerSelected(i) ? 'x'
                                                  : '-';
        return marks;
    }
};

TEST_F(LayerSet, KeepsTheCurrentLayerSelected)
{
    AddNumberedLayers(4);
    EXPECT_EQ(Marks(), "C---");
    Layers.SetLayerSelected(0, false);
    Layers.SetLayerIndex(4);
    EXPECT_EQ(Marks(), "C---");
    Layers.SetLayerSelected(2, true);
    Layers.SetLayerIndex(2);
    EXPECT_EQ(Marks(), "x-C-");
    Layers.SetLayerSelected(2, false);
    EXPECT_EQ(Marks(), "C---");
    // Choosing a layer outside the selection drops the old marks, while choosing a marked one, as
    // with layer 2 above, keeps them.
    Layers.SetLayerIndex(3);
    EXPECT_EQ(Marks(), "---C");
    Layers.SelectAll();
    Layers.DeleteLayer(3);
    EXPECT_EQ(Marks(), "Cxx");
    Layers.ResetSelections();
    Layers.DeleteLayer(0);
    EXPECT_EQ(Marks(), "C-");

    // The current layer keeps its number while the marks move down with their layers.
    AddNumberedLayers(1);
    Layers.SetLayerIndex(1);
    Layers.DeleteLayer(0);
    EXPECT_EQ(Marks(), "-C");
}

TEST_F(LayerSet, ALoadThatFailsChangesNothing)
{
    const std::string good = WriteWave("good.wav", Level(0.5f));
    const std::string broken = Globals.Folder.Write("broken.aif", std::string_view("FORM\0\0\0\4AIFF", 12));
    AddNumberedLayers(1);
    EXPECT_FALSE(Layers.LoadSample(broken));
    EXPECT_FALSE(Layers.ReplaceSample(0, broken));
    EXPECT_FALSE(Layers.ReplaceSample(8, good));

    GetGlobals().Options.SampleLoadQuality = static_cast<TSampleLoadQuality>(2);
    EXPECT_THAT([&] { Layers.ReplaceSample(0, good); },
                ThrowsMessage<std::runtime_error>(StrEq("Unexpected SampleLoadQuality value.")));
    GetGlobals().Options.SampleLoadQuality = slHighQuality;
    EXPECT_THAT(LevelsOf(Layers), ElementsAre(1));

    // Index 5 lies past the single layer but within the eight places, so the file is added as the
    // next layer, where index 8 was refused.
    EXPECT_TRUE(Layers.ReplaceSample(5, good));
    EXPECT_THAT(LevelsOf(Layers), ElementsAre(1, 0.5f));
    AddNumberedLayers(6);
    EXPECT_FALSE(Layers.LoadSample(good));
}

TEST_F(LayerSet, AReplacedSamplePlaysOnAndIsNotFreedByPlaying)
{
    TLayerPar& par = AddLayer(Level(0.5f));
    par.IsNormalised = true;
    par.SampleVolume = 1.5f;
    const std::weak_ptr<TLayerData> old = Layers.GetLayerData(0);
    EXPECT_EQ(Hit(), 1.5f);

    const std::string file = WriteWave("new.wav", Level(-0.125f));
    ASSERT_TRUE(Layers.ReplaceSample(0, file));
    EXPECT_EQ(NextFrame(), 1.5f);
    Play(Pad, 2000);
    EXPECT_FALSE(Pad.Active());
    // The voice has ended, yet the old data is still held; the next replacement lets it go.
    EXPECT_FALSE(old.expired());
    ASSERT_TRUE(Layers.ReplaceSample(0, file));
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(Hit(), -1.5f);
    EXPECT_EQ(Marks(), "C");
    EXPECT_EQ(Layers.GetSampleDisplayHash(0), file + "1000" + "2" + "0" + "-1" + "0");
}

TEST_F(LayerSet, ReloadingReadsFilesAgainAndKeepsSamplesThatHaveNone)
{
    ASSERT_TRUE(Layers.LoadSample(WriteWave("edited.wav", Level(0.25f))));
    AddLayer(Level(2));
    ASSERT_TRUE(Layers.LoadSample(WriteWave("gone.wav", Level(0.75f))));
    Layers.GetLayerPar(0)->SamplePitch = 3.0f;
    Layers.GetSampleClass(0)->SetLoopStart(40);
    WriteWave("edited.wav", Level(0.5f));
    platform::RemoveFile(Globals.Folder / "gone.wav");

    Pad.ReloadSamples();
    EXPECT_THAT(LevelsOf(Layers), ElementsAre(0.5f, 2, 0.75f));
    EXPECT_EQ(Layers.GetLayerPar(0)->SamplePitch, 3);
    EXPECT_EQ(Layers.GetLayerPar(0)->SamplePeakLevel, 0.5f);
    EXPECT_EQ(Layers.GetSampleClass(0)->LoopStart(), 40);
}

TEST_F(LayerSet, TheClipboardCarriesSampleSettingsAndRange)
{
    AddNumberedLayers(2);
    Layers.GetLayerPar(1)->PhaseFlip = true;
    Layers.SetVelocityRange(1, {0.25f, 0.5f});
    TAutoFile clipboard;
    Layers.ExportLayer("L", clipboard, 2);
    EXPECT_FALSE(Layers.ImportLayer("L", clipboard));

    Layers.ExportLayer("L", clipboard, 1);
    EXPECT_TRUE(Layers.ImportLayer("L", clipboard));
    Pad.SetVelToAmp(0);
    // Layer 1 has its phase flipped, so it and its imported copy give -2 each; both are silent at
    // 0.6, past the range they share.
    EXPECT_EQ(Hit(0.4f), 1 - 2 - 2);
    EXPECT_EQ(Hit(0.6f), 1);
}

} // namespace
} // namespace kestu::engine
