/*
 * Builds small key and value documents in memory, reads them as .dkt kits and checks what the pads
 * and layers then hold. ContainerOf makes the bytes, and the fixture's Read takes them together
 * with a file name. The tests go from keys that are missing or spelt the older way, through a pad
 * and a layer with their settings filled in, to input that has to be refused with a particular
 * error.
 */
#include "kitfiles/ContainerKit.h"

#include "KitFilesFixture.h"
#include "platform/system/Errors.h"

namespace kestu::kitfiles {
namespace {

using ContainerKit = TKitFilesFixture;

// Adds the pairs in the order given and no key of its own, so a test sees the reader's defaults
// for whatever it leaves out.
platform::TBytes ContainerOf(std::initializer_list<std::pair<const char*, const char*>> items)
{
    shared::TAutoFile document;
    for (const auto& [key, value] : items)
        document.AddString(key, value);
    platform::TBytes bytes;
    document.SaveToMemoryStream(bytes);
    return bytes;
}

TEST_F(ContainerKit, MissingKeysReadAsEarlyVersionsPlayed)
{
    // The numbers within a key count from zero: Pad0LayersSampleFile1 is the file of Layers[1] in
    // Pads[0].
    const TKestuData data = Read("Old.dkt", ContainerOf({{"Pad0LayersSampleFile1", "kick.wav"},
                                                         {"Pad0Volume", "loud"},
                                                         {"Pad0LayersLayerPar2Volume", "2"},
                                                         {"Pad1LayersLayerMode", "9"}}));
    EXPECT_EQ(data.DrumKitInfo.KitName, "A drumkit");
    EXPECT_EQ(data.DrumKitInfo.FileName, Folder / "Old.dkt");
    EXPECT_TRUE(data.DrumKitInfo.Loaded);
    // Two pads have keys here, yet all sixteen count as valid.
    EXPECT_EQ(CountValidPads(data), 16);

    const TPadData& pad = data.Pads[0];
    EXPECT_THAT((std::array{pad.LayerMode, pad.VoiceMode, pad.PlayMode, pad.ReleaseMode, pad.FxModuleFxType}),
                ElementsAre("Single", "Mono", "OneShot", "na", "None"));
    // A volume that is not a number does not stop the load: "loud" ends as 1.0.
    EXPECT_EQ(pad.Volume, 1.0f);
    // Layer 2 has a volume but no sample file, so it does not count and layer 1 is the one left.
    EXPECT_EQ(CountValidLayers(pad), 1);
    // No key gives the envelope type, and the layer must then get StoredAHDR, or kits without the
    // key would play with another envelope.
    EXPECT_EQ(pad.Layers[1].AmpEnvType, StoredAHDR);
    // A mode number that stands for no other mode, such as 9, ends as LayerTight.
    EXPECT_EQ(data.Pads[1].LayerMode, "LayerTight");
}

TEST_F(ContainerKit, ReadsOlderKeysUnlessNewerOnesStandBeside)
{
    // Pad 3 has both spellings of the layer index and pad 4 just the older one. Pad 5 does the
    // same for the loop points: its start has one spelling, its end has two that disagree.
    const TKestuData data = Read("Old.dkt", ContainerOf({{"Pad3LayersLayerIndex", "5"},
                                                         {"Pad3LayersSelectedSample", "2"},
                                                         {"Pad4LayersSelectedSample", "2"},
                                                         {"Pad5LayersSampleFile2", "a.wav"},
                                                         {"Pad5LayersSampleData2LoopStart", "100"},
                                                         {"Pad5LayersLoopEnd2", "300"},
                                                         {"Pad5LayersSampleData2LoopEnd", "200"},
                                                         {"Pad5LayersVelocityMin0", "64"},
                                                         {"Pad5LayersVelocityMax0", "127"},
                                                         {"Pad5LayersVelocityMin1", "-0.3"},
                                                         {"Pad5LayersVelocityMax1", "0.9"}}));
    // LayerIndex 5 wins over SelectedSample 2; on the next pad SelectedSample is alone and its 2
    // is taken.
    EXPECT_EQ(data.Pads[3].LayerIndex, 5);
    EXPECT_EQ(data.Pads[4].LayerIndex, 2);
    const auto& layers = data.Pads[5].Layers;
    EXPECT_EQ(layers[2].LoopStart, 100);
    // LoopEnd2 says 300 and SampleData2LoopEnd says 200. The first wins although the other comes
    // later in the document, so the order of the keys does not decide.
    EXPECT_EQ(layers[2].LoopEnd, 300);
    // Velocities come in two scales. Layer 0 has 64 and 127, which are divided by 127 to give
    // about 0.504 and 1. Layer 1 has fractions already: 0.9 stays as it is, and -0.3 is raised to
    // 0.
    EXPECT_THAT(
        (std::array{layers[0].VelocityMin, layers[0].VelocityMax, layers[1].VelocityMin, layers[1].VelocityMax}),
        Pointwise(FloatEq(), {64.0f / 127, 1.0f, 0.0f, 0.9f}));
}

// The keys are those that the engine's pads write, each with a value that no reader's default has.
TEST_F(ContainerKit, ReadsEverySettingOfAPadAndItsLayers)
{
    // Taken as the opposite of what a fresh record holds, so that the check below cannot pass on
    // the default, whichever that is.
    const bool normalised = !TLayerRecord{}.IsNormalised;
    const TKestuData data =
        Read("All.dkt", ContainerOf({{"Pad2FxModuleFxType", "Lp"},
                                     {"Pad2FxParOne", "0.1"},
                                     {"Pad2FxParTwo", "0.2"},
                                     {"Pad2LayersLayerIndex", "6"},
                                     {"Pad2LayersSampleDataEmbeded", "True"},
                                     {"Pad2ChokeGroup", "1"},
                                     {"Pad2IsMute", "True"},
                                     {"Pad2IsSolo", "True"},
                                     {"Pad2CurOutput", "4"},
                                     {"Pad2PadName", "Kick"},
                                     {"Pad2CustomName", "True"},
                                     {"Pad2VelToAmp", "0.3"},
                                     {"Pad2VelToFxParOne", "0.4"},
                                     {"Pad2VelToFxParTwo", "0.5"},
                                     {"Pad2Volume", "0.6"},
                                     {"Pad2Pitch", "0.7"},
                                     {"Pad2Balance", "0.8"},
                                     {"Pad2HumaniseVelocityAmount", "0.9"},
                                     {"Pad2HumanisePitchAmount", "1.1"},
                                     {"Pad2HumaniseTimeAmount", "1.2"},
                                     {"Pad2Cut", "2"},
                                     {"Pad2CutBy", "3"},
                                     {"Pad2ReleaseMode", "False"},
                                     {"Pad2PadLink", "5"},
                                     {"Pad2PlayMode", "NoteOn"},
                                     {"Pad2VoiceMode", "Poly"},
                                     {"Pad3LayersSampleFile1", "a.wav"},
                                     {"Pad3LayersLayerPar1AmpAttack", "0.1"},
                                     {"Pad3LayersLayerPar1AmpHold", "0.2"},
                                     {"Pad3LayersLayerPar1AmpDecay", "0.3"},
                                     {"Pad3LayersLayerPar1AmpSustain", "0.4"},
                                     {"Pad3LayersLayerPar1AmpRelease", "0.5"},
                                     {"Pad3LayersLayerPar1AmpEnvIsOn", "True"},
                                     {"Pad3LayersLayerPar1AmpEnvType", "2"},
                                     {"Pad3LayersLayerPar1PitchEnvIsOn", "True"},
                                     {"Pad3LayersLayerPar1P1", "0.6"},
                                     {"Pad3LayersLayerPar1P2", "0.7"},
                                     {"Pad3LayersLayerPar1T1", "0.8"},
                                     {"Pad3LayersLayerPar1T2", "0.9"},
                                     {"Pad3LayersLayerPar1Pitch", "2"},
                                     {"Pad3LayersLayerPar1Volume", "3"},
                                     {"Pad3LayersLayerPar1Balance", "0.25"},
                                     {"Pad3LayersLayerPar1SampleOffset", "0.35"},
                                     {"Pad3LayersLayerPar1SampleReverse", "True"},
                                     {"Pad3LayersLayerPar1PhaseFlip", "True"},
                                     {"Pad3LayersLayerPar1IsNormalised", normalised ? "True" : "False"}}));

    const TPadData& pad = data.Pads[2];
    // The modes are kept as the text of the file, even where it looks like a truth value:
    // ReleaseMode is the string "False".
    EXPECT_THAT((std::array{pad.FxModuleFxType, pad.PadName, pad.ReleaseMode, pad.PlayMode, pad.VoiceMode}),
                ElementsAre("Lp", "Kick", "False", "NoteOn", "Poly"));
    // The six numbers all differ, so two keys that were mixed up would show. A new integer setting
    // needs a value of its own here too.
    EXPECT_THAT((std::array{pad.ChokeGroup, pad.Cut, pad.CutBy, pad.CurOutput, pad.PadLink, pad.LayerIndex}),
                ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT((std::array{pad.SampleDataEmbeded, pad.IsMute, pad.IsSolo, pad.CustomName}), Each(true));
    // Expected values stand in the order of the fields in the array, not in that of the keys. They
    // all differ as well, and FloatEq allows for the rounding of decimal text.
    EXPECT_THAT((std::array{pad.FxModuleParOne, pad.FxModuleParTwo, pad.VelToAmp, pad.VelToFxParOne, pad.VelToFxParTwo,
                            pad.Volume, pad.Pitch, pad.Balance, pad.HumaniseVelocityAmount, pad.HumanisePitchAmount,
                            pad.HumaniseTimeAmount}),
                Pointwise(FloatEq(), {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.1f, 1.2f}));

    // Pad 3 has its own sample file and layer settings, apart from pad 2, whose keys concern the
    // pad as a whole.
    const TLayerRecord& layer = data.Pads[3].Layers[1];
    EXPECT_EQ(layer.AmpEnvType, 2);
    EXPECT_THAT((std::array{layer.AmpEnvIsOn, layer.PitchEnvIsOn, layer.SampleReverse, layer.PhaseFlip}), Each(true));
    EXPECT_EQ(layer.IsNormalised, normalised);
    // Pitch 2 and volume 3 must come through unchanged: the reader does not cut a layer's volume
    // down to 1.
    EXPECT_THAT(
        (std::array{layer.AmpAttack, layer.AmpHold, layer.AmpDecay, layer.AmpSustain, layer.AmpRelease, layer.P1,
                    layer.P2, layer.T1, layer.T2, layer.Pitch, layer.Volume, layer.Balance, layer.SampleOffset}),
        Pointwise(FloatEq(), {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 2.0f, 3.0f, 0.25f, 0.35f}));
}

TEST_F(ContainerKit, RefusesWhatIsCutShortOrNoKit)
{
    // Each length from nothing up to one byte short of the whole is tried, so the cut falls inside
    // keys, values and whatever lies between them. All of them must raise EDamagedFile, even where
    // the cut leaves some complete items; the size is printed to tell which one did not.
    const auto whole = ContainerOf({{"Pad0PadName", ""}, {"Pad0Volume", "0.5"}, {"Pad1PadName", ""}});
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(Read("Cut.dkt", platform::TByteSpan(whole).first(size)), EDamagedFile) << size;

    // This document is complete and readable, but no key in it belongs to a pad, which also counts
    // as damaged.
    EXPECT_THROW(Read("Options.dkt", ContainerOf({{"BrowserFontSize", "8"}})), EDamagedFile);
    // Whole numbers are stricter than the volume above: text in Pad0Cut raises a conversion error
    // instead of falling back to a default.
    EXPECT_THROW(Read("Bad.dkt", ContainerOf({{"Pad0Cut", "x"}})), platform::EConvertError);
    // The sample claims to be embedded and loaded, with four frames in one channel, but no key
    // carries the frames. The load must fail and not leave a silent or half filled sample.
    EXPECT_THAT(
        [&] {
            Read("NoFrames.dkt", ContainerOf({{"Pad0LayersSampleDataEmbeded", "True"},
                                              {"Pad0LayersSampleFile0", "a.wav"},
                                              {"Pad0LayersSampleData0Loaded", "True"},
                                              {"Pad0LayersSampleData0SampleLength", "4"},
                                              {"Pad0LayersSampleData0Channels", "1"}}));
        },
        ThrowsMessage<std::exception>(StrEq("Cannot load Sample data stream.")));
    // Here the bytes are not cut, but the file is called .bin and the format is demanded outright,
    // which has an error message of its own.
    EXPECT_THAT([&] { ReadDrumKit(Folder.Write("Kit.bin", whole), dfKestu); },
                RaisesKitError("This is not a Kestu drumkit file"));
}

} // namespace
} // namespace kestu::kitfiles
