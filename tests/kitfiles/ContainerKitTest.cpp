#include "kitfiles/ContainerKit.h"

#include "KitFilesFixture.h"
#include "platform/system/Errors.h"

namespace kestu::kitfiles {
namespace {

using ContainerKit = TKitFilesFixture;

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
    const TKestuData data = Read("Old.dkt", ContainerOf({{"Pad0LayersSampleFile1", "kick.wav"},
                                                         {"Pad0Volume", "loud"},
                                                         {"Pad0LayersLayerPar2Volume", "2"},
                                                         {"Pad1LayersLayerMode", "9"}}));
    EXPECT_EQ(data.DrumKitInfo.KitName, "A drumkit");
    EXPECT_EQ(data.DrumKitInfo.FileName, Folder / "Old.dkt");
    EXPECT_TRUE(data.DrumKitInfo.Loaded);
    EXPECT_EQ(CountValidPads(data), 16);

    const TPadData& pad = data.Pads[0];
    EXPECT_THAT((std::array{pad.LayerMode, pad.VoiceMode, pad.PlayMode, pad.ReleaseMode, pad.FxModuleFxType}),
                ElementsAre("Single", "Mono", "OneShot", "na", "None"));
    EXPECT_EQ(pad.Volume, 1.0f);
    EXPECT_EQ(CountValidLayers(pad), 1);
    EXPECT_EQ(pad.Layers[1].AmpEnvType, StoredAHDR);
    EXPECT_EQ(data.Pads[1].LayerMode, "LayerTight");
}

TEST_F(ContainerKit, ReadsOlderKeysUnlessNewerOnesStandBeside)
{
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
    EXPECT_EQ(data.Pads[3].LayerIndex, 5);
    EXPECT_EQ(data.Pads[4].LayerIndex, 2);
    const auto& layers = data.Pads[5].Layers;
    EXPECT_EQ(layers[2].LoopStart, 100);
    EXPECT_EQ(layers[2].LoopEnd, 300);
    EXPECT_THAT(
        (std::array{layers[0].VelocityMin, layers[0].VelocityMax, layers[1].VelocityMin, layers[1].VelocityMax}),
        Pointwise(FloatEq(), {64.0f / 127, 1.0f, 0.0f, 0.9f}));
}

TEST_F(ContainerKit, RefusesWhatIsCutShortOrNoKit)
{
    const auto whole = ContainerOf({{"Pad0PadName", ""}, {"Pad0Volume", "0.5"}, {"Pad1PadName", ""}});
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(Read("Cut.dkt", platform::TByteSpan(whole).first(size)), EDamagedFile) << size;

    EXPECT_THROW(Read("Options.dkt", ContainerOf({{"BrowserFontSize", "8"}})), EDamagedFile);
    EXPECT_THROW(Read("Bad.dkt", ContainerOf({{"Pad0Cut", "x"}})), platform::EConvertError);
    EXPECT_THAT(
        [&] {
            Read("NoFrames.dkt", ContainerOf({{"Pad0LayersSampleDataEmbeded", "True"},
                                              {"Pad0LayersSampleFile0", "a.wav"},
                                              {"Pad0LayersSampleData0Loaded", "True"},
                                              {"Pad0LayersSampleData0SampleLength", "4"},
                                              {"Pad0LayersSampleData0Channels", "1"}}));
        },
        ThrowsMessage<std::exception>(StrEq("Cannot load Sample data stream.")));
    EXPECT_THAT([&] { ReadDrumKit(Folder.Write("Kit.bin", whole), dfKestu); },
                RaisesKitError("This is not a Kestu drumkit file"));
}

} // namespace
} // namespace kestu::kitfiles
