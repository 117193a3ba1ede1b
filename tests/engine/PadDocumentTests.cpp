/*
 * Checks that a pad written to a document comes back unchanged, and what happens when keys, files
 * or values are old, missing or wrong. A pad is saved into Document, which is loaded into Copy or
 * another pad; saving that again and comparing the items shows lost or altered settings, and
 * playing both shows differences that the keys do not hold. Key names and their order are part of
 * what is tested.
 */
#include "EngineFixture.h"
#include "platform/system/Files.h"
#include "shared/AutoFile.h"
#include "shared/FileFinder.h"

namespace kestu::engine {
namespace {
using namespace shared;
using namespace testing;

class PadDocument : public TPadTest {
protected:
    PadDocument() { Copy.ResetParameters(); }

    /// The names that begin with `prefix`, less that prefix.
    std::string NamesUnder(std::string_view prefix, std::string_view except = "\n") const
    {
        // With `except` left out it is a newline, found in none of the keys, so nothing is
        // dropped; an empty string would be found in every name.
        std::string names;
        for (const TAutoFile::TItem& item : Document.ItemList())
            if (item.Name.starts_with(prefix) && item.Name.find(except) == std::string::npos)
                names += item.Name.substr(prefix.size()) + " ";
        return names;
    }

    /// Moves every saved setting off its default, each to a value of its own.
    void ChangeEverything()
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Layers.LoadSample(WriteWave("Hit" + std::to_string(i) + ".wav", Noise(400 + i))));
        // Changing the middle one of three layers shows settings that land on a neighbour.
        TLayerPar& par = *Layers.GetLayerPar(1);
        // The running value gives the twelve layer settings 0.007 to 0.084, and the pad setters
        // below go on from there with 0.134 to 0.634, so two swapped settings cannot hide each
        // other.
        float value = 0;
        for (auto* field : {&par.SampleOffset, &par.AmpAttack, &par.AmpHold, &par.AmpDecay, &par.AmpSustain,
                            &par.AmpRelease, &par.L1, &par.L2, &par.T1, &par.T2, &par.SamplePitch, &par.SampleVolume})
            *field = value += 0.007f;
        par.SetSamplePan(0.2f);
        par.AmpEnvType = aeADSR;
        par.AmpEnvIsOn = par.PitchEnvIsOn = par.IsSampleReversed = par.PhaseFlip = par.IsNormalised = true;
        Layers.GetSampleClass(1)->SetLoopStart(20);
        Layers.GetSampleClass(1)->SetLoopEnd(300);
        Layers.SplitVelocityRanges();
        Layers.SetLayerMode(lmVelocityEx);
        Layers.SetLayerIndex(2);

        Pad.SetFxType("Hp");
        for (const auto set : {&TDrumPad::SetFxParOne, &TDrumPad::SetFxParTwo, &TDrumPad::SetVelToAmp,
                               &TDrumPad::SetVelToFxParOne, &TDrumPad::SetVelToFxParTwo, &TDrumPad::SetVolume,
                               &TDrumPad::SetPitch, &TDrumPad::SetBalance, &TDrumPad::SetHumaniseVelocityAmount,
                               &TDrumPad::SetHumanisePitchAmount, &TDrumPad::SetHumaniseTimeAmount})
            (Pad.*set)(value += 0.05f);
        int number = 0;
        for (const auto set : {&TDrumPad::SetCut, &TDrumPad::SetCutBy, &TDrumPad::SetPadLink, &TDrumPad::SetCurOutput})
            (Pad.*set)(++number);
        for (const auto set :
             {&TDrumPad::SetIsMute, &TDrumPad::SetIsSolo, &TDrumPad::SetCustomName, &TDrumPad::SetIsLocked})
            (Pad.*set)(true);
        Pad.SetPadName("Tom");
        Pad.SetPlayMode(pmLoop);
        Pad.SetVoiceMode(vmMono);
    }

    TAutoFile Document;
    TDrumPad Copy{44100};
};

TEST_F(PadDocument, HoldsItsKeysInTheirOrder)
{
    ChangeEverything();
    Pad.Save("P", Document, {.AsUnlocked = true});
    EXPECT_EQ(
        NamesUnder("P", "Layers"),
        "FxModuleFxType FxModuleParOne FxModuleParTwo FxParOne FxParTwo ChokeGroup IsMute IsSolo CurOutput PadName "
        "CustomName VelToAmp VelToFxParOne VelToFxParTwo Volume Pitch Balance HumaniseVelocityAmount "
        "HumanisePitchAmount HumaniseTimeAmount Cut CutBy PadLink PlayMode VoiceMode IsLocked ");
    // The range keys run to 7 although three layers exist: ranges are saved for all eight places.
    EXPECT_THAT(NamesUnder("PLayers", "LayerPar"),
                HasSubstr("VelocityMin7 VelocityMax7 LayerMode LayerIndex SampleDataEmbeded SampleFile0 "
                          "SampleFile_ProjectRelative0 LoopStart0 LoopEnd0 SampleFile1 "));
    EXPECT_EQ(
        NamesUnder("PLayersLayerPar1"),
        "AmpAttack AmpHold AmpDecay AmpSustain AmpRelease AmpEnvType AmpEnvIsOn PitchEnvIsOn P1 P2 T1 T2 Pitch Volume "
        "Balance SampleOffset SampleReverse PhaseFlip IsNormalised ");
    EXPECT_EQ(Document.StringOr("PLayersLayerPar1AmpEnvType"), "2");
    EXPECT_EQ(Document.StringOr("PPlayMode"), "Loop");
    // AsUnlocked writes False although the pad itself is locked.
    EXPECT_EQ(Document.StringOr("PIsLocked"), "False");
}

TEST_F(PadDocument, EverySettingSurvivesLoadingAndAssigning)
{
    ChangeEverything();
    Pad.SetFxParOne(Pad.FxParOne());
    Pad.SetFxParTwo(Pad.FxParTwo());
    for (const bool embed : {false, true}) {
        Document.Clear();
        Pad.Save("P", Document, {.EmbedSamples = embed});
        TDrumPad scratch(44100);
        ASSERT_TRUE(scratch.Load("P", Document));
        // Loading into one pad and assigning to another puts both paths in one chain, so a setting
        // that either drops is gone from `again`.
        Copy.Assign(scratch);

        TAutoFile again;
        Copy.Save("P", again, {.EmbedSamples = embed});
        // The equal count also catches keys that the copy adds, which the search for each item
        // below would not.
        ASSERT_EQ(again.ItemList().size(), Document.ItemList().size());
        for (const TAutoFile::TItem& item : Document.ItemList())
            if (!item.Name.starts_with("PFxModulePar")) { // these hold what the last hit's velocity made of them
                EXPECT_THAT(again.ItemList(), Contains(item)) << item.Name;
            }

        Pad.TriggerLayer(1, 1);
        Copy.TriggerLayer(1, 1);
        EXPECT_TRUE(Play(Copy, 4000) == Play(Pad, 4000));
    }
}

TEST_F(PadDocument, PathsMoveWithTheKit)
{
    Globals.Folder.MakeFolder("Old/Sounds");
    Globals.Folder.MakeFolder("New/Sounds");
    ASSERT_TRUE(Layers.LoadSample(WriteWave("Old/Sounds/Kick.wav", Level(0.25f))));
    WriteWave("New/Sounds/Kick.wav", Level(0.5f));
    // Both folders hold Sounds/Kick.wav, at 0.25 in Old and 0.5 in New. The kit path is stored
    // relative to Old and read against New, while the project path still leads to the old file, so
    // a level of 0.5 shows that the kit path was followed.
    GetGlobals().HostProperties.HostProjectPath = Globals.Folder / "New";
    Pad.Save("", Document, {.BaseFolder = Globals.Folder / "Old"});
    EXPECT_EQ(Document.StringOr("LayersSampleFile0"), "{DrumKit}Sounds\\Kick.wav");
    EXPECT_EQ(Document.StringOr("LayersSampleFile_ProjectRelative0"), "..\\Old\\Sounds\\Kick.wav");

    TFileFinder finder;
    finder.SetBaseFilePath(Globals.Folder / "New");
    Copy.SetFileFinder(&finder);
    EXPECT_TRUE(Copy.Load("", Document));
    EXPECT_THAT(LevelsOf(Copy.LayerManager()), ElementsAre(0.5f));
}

TEST_F(PadDocument, AMissingSampleKeepsItsLayerAsItWasReadAndSoundsOnceItsFileReturns)
{
    for (int i = 1; i <= 4; ++i) {
        const auto number = static_cast<float>(i);
        EXPECT_TRUE(Layers.LoadSample(WriteWave(std::to_string(i) + ".wav", Level(number / 8))));
        Layers.GetLayerPar(i - 1)->SamplePitch = number;
        Layers.SetVelocityRange(i - 1, {number / 8, 1});
    }
    Layers.GetSampleClass(1)->SetLoopStart(20);
    Layers.GetSampleClass(1)->SetLoopEnd(300);
    Layers.SetLayerIndex(1);
    TAutoFile original;
    Pad.Save("", original);
    platform::RemoveFile(Globals.Folder / "2.wav");

    for (const bool embed : {false, true}) {
        Document.Clear();
        Pad.Save("", Document, {.EmbedSamples = embed});
        Document.AddString("LayersSampleData1SampleData", ""); // An embedded copy would still sound.
        Copy.ResetParameters();
        EXPECT_FALSE(Copy.Load("", Document));

        const TLayerManager& loaded = Copy.LayerManager();
        // The missing layer stays as a silent entry at its place; without it layers 2 and 3 would
        // move up and lose their numbers.
        EXPECT_THAT(LevelsOf(loaded), ElementsAre(0.125f, 0, 0.375f, 0.5f));
        EXPECT_TRUE(loaded.GetLayerData(1)->IsMissing());
        Copy.TriggerLayer(1, 1);
        EXPECT_THAT(Play(Copy, 500).Left, Each(0));

        TAutoFile again;
        Copy.Save("", again);
        // Saving again must give the path, loop points and settings as first read, though no
        // sample is there to supply them.
        EXPECT_EQ(again.ItemList(), original.ItemList()) << "embedded: " << embed;
    }

    WriteWave("2.wav", Level(0.25f));
    TDrumPad returned(44100);
    // Document still holds the pass with embedding, whose data for this layer was blanked, so the
    // sound has to come from the file.
    EXPECT_TRUE(returned.Load("", Document));
    EXPECT_THAT(LevelsOf(returned.LayerManager()), ElementsAre(0.125f, 0.25f, 0.375f, 0.5f));
    EXPECT_EQ(returned.LayerManager().GetSampleClass(1)->LoopEnd(), 300);
    Copy.LayerManager().ReloadSamples();
    EXPECT_THAT(LevelsOf(Copy.LayerManager()), ElementsAre(0.125f, 0.25f, 0.375f, 0.5f));
    EXPECT_EQ(Copy.LayerManager().GetSampleClass(1)->LoopStart(), 20);
}

TEST_F(PadDocument, LoadingLeavesASoundingSampleAlone)
{
    AddLayer(Level(0.5f, 10));
    Pad.Save("", Document, {.EmbedSamples = true});
    Pad.ResetParameters();
    AddLayer(Level(1));
    Hit();
    // The voice that began before the load keeps its own sample at level 1; the next hit takes the
    // loaded one.
    EXPECT_TRUE(Pad.Load("", Document));
    EXPECT_THAT(Play(Pad, 500).Left, Each(1));
    EXPECT_EQ(Hit(), 0.5f);
}

TEST_F(PadDocument, BadValuesKeepTheDefaults)
{
    TAutoFile defaults;
    Copy.Save("", defaults);
    const std::pair<const char*, const char*> cases[] = {
        {"LayersLayerMode", "7"}, {"LayersLayerMode", "-1"}, {"LayersLayerIndex", "99"}, {"CurOutput", "16"},
        {"CurOutput", "-1"},      {"PadLink", "16"},         {"PadLink", "-2"},          {"Cut", "many"},
        {"Volume", "NaN"},        {"PlayMode", "noteon"},    {"FxModuleFxType", "Lp12"}};
    for (const auto& [key, text] : cases) {
        Document.Clear();
        // A document with one key leaves the rest at their defaults, so a full comparison shows
        // whether the bad text got through. Some texts are numbers out of range, others are no
        // number or name that the pad accepts.
        Document.AddString(key, text);
        static_cast<void>(Copy.Load("", Document));
        TAutoFile after;
        Copy.Save("", after);
        EXPECT_TRUE(after.ItemList() == defaults.ItemList()) << key << " = " << text;
    }
}

TEST_F(PadDocument, UnderstandsTheKeysOfEarlyVersions)
{
    AddNumberedLayers(2);
    // Both are set against the expected result, so the end values must come from loading:
    // ReleaseMode false gives pmOneShot, and with no IsLocked key the lock is lifted. One
    // ChokeGroup of 3 fills both Cut and CutBy.
    Pad.SetPlayMode(pmNoteOn);
    Pad.SetIsLocked(true);
    Document.AddInteger("ChokeGroup", 3);
    Document.AddBoolean("ReleaseMode", false);
    Document.AddInteger("LayersSelectedSample", 1);
    EXPECT_TRUE(Pad.Load("", Document));
    EXPECT_THAT((std::array{Pad.Cut(), Pad.CutBy(), Pad.LayerIndex()}), ElementsAre(3, 3, 1));
    EXPECT_EQ(Pad.PlayMode(), pmOneShot);
    EXPECT_FALSE(Pad.IsLocked());
}

} // namespace
} // namespace kestu::engine
