/*
 * Covers SFZ in both directions: the parser's event stream, the kit built from it, and the text
 * that export writes. Reading turns decibels, pan and velocities of 0 to 127 into the layer's own
 * scales, and export turns them back. Several tests export a kit and read it again, so a change to
 * one direction can fail tests of the other. Export is stricter than the parser here about sample
 * names.
 */
#include "KitFilesFixture.h"
#include "kitfiles/SfzExport.h"
#include "kitfiles/SfzParser.h"
#include "platform/system/Paths.h"

#include <cmath>

namespace kestu::kitfiles {
namespace {

using Sfz = TKitFilesFixture;

TEST_F(Sfz, ParserFiresHeadersAndOpcodes)
{
    // Capitals mark a start, small letters an end, and (name|value) an opcode. In the first case
    // "gGr" shows that an open region is closed after the next group has started, so handlers
    // cannot assume strict nesting. A sample value runs on through spaces until a known opcode or
    // header: "vel=127" and "<1>" stay in the name, while "key=36" and "<Region>" end it. Two
    // slashes start a comment after a space or at a line start, but not inside "a//b". The byte
    // E9, which is not valid UTF-8 here, comes out as é.
    const std::pair<const char*, const char*> cases[] = {
        {"<GROUP> a=1 <region> b= =c junk\n<group><region>", "G(a|1)R(b|)(|c)gGrRgr"},
        {"<region>sample=a.wav", "R(sample|a.wav)r"},
        {"Sample=My Kit\\Kick  (v=2) 1.wav  lovel=3 x", "(Sample|My Kit\\Kick  (v=2) 1.wav)(lovel|3)"},
        {"sample=a b.wav <region> sample=c d.wav<control>e", "(sample|a b.wav)R(sample|c d.wav)r"},
        {"sample=a//b c.wav //pan=1\n// pan=2\npan=3 4", "(sample|a//b c.wav)(pan|3)"},
        {"sample= \xE9t\xE9.wav \r\nnext line", "(sample|été.wav)"},
        {"sample=Snare vel=127.wav key=36", "(sample|Snare vel=127.wav)(key|36)"},
        {"sample=Tom <1>.wav<Region>sample=a.wav LOVEL=1", "(sample|Tom <1>.wav)R(sample|a.wav)(LOVEL|1)r"},
        {"sample=a.wav volume_oncc7=2 sample=b.wav amp_velcurve_127=1 sample=c.wav eg1_attack=1",
         "(sample|a.wav)(volume_oncc7|2)(sample|b.wav)(amp_velcurve_127|1)(sample|c.wav)(eg1_attack|1)"},
    };
    for (const auto& [text, expected] : cases) {
        std::string events;
        TSfzParser parser;
        parser.OnGroupStart = [&] { events += 'G'; };
        parser.OnGroupEnd = [&] { events += 'g'; };
        parser.OnRegionStart = [&] { events += 'R'; };
        parser.OnRegionEnd = [&] { events += 'r'; };
        parser.OnOpcode = [&](std::string_view name, std::string_view value) {
            events += "(" + std::string(name) + "|" + std::string(value) + ")";
        };
        parser.Parse(Folder.Write("a.sfz", text));
        EXPECT_EQ(events, expected) << text;
    }
}

TEST_F(Sfz, LoneRegionsAndGroupsWithRegionsBecomePads)
{
    // The two lone regions take a pad each, the empty group takes none, and the group of ten keeps
    // eight layers. That leaves 13 pads for the 19 groups of two, so the last six groups are
    // dropped. The pan before the first header reaches no region, hence the balance of 0.5 below.
    const TKestuData data = Read("a.sfz", "pan=100 <region> <region> <group> <group>" + Repeated("<region>", 10) +
                                              Repeated("<group><region><region>", 19));
    std::vector<int> layerCounts;
    for (const TPadData& pad : data.Pads)
        layerCounts.push_back(CountValidLayers(pad));
    EXPECT_THAT(layerCounts, ElementsAre(1, 1, 8, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2));
    EXPECT_EQ(data.Pads[0].Layers[0].Balance, 0.5f);
    EXPECT_EQ(data.Pads[2].LayerMode, "RoundRobin");
    EXPECT_EQ(data.DrumKitInfo.KitName, "a");
    // Without a region there is no kit, but this is reported through DataIsValid, not by an
    // exception.
    EXPECT_FALSE(Read("b.sfz", "<group> no kit").DrumKitInfo.DataIsValid);
}

TEST_F(Sfz, ARegionOverridesItsGroup)
{
    const TPadData pad = Read("a.sfz", "<group> volume=-6 PAN=-100\n"
                                       "<region> sample=Drums\\Kick 1.WAV volume=0 lovel=64\n"
                                       "<region> sample=b.wav hivel=x pan=50\n"
                                       "<region> volume=-120")
                             .Pads[0];
    // The pad is named after its first layer's sample, in lower case and without folder or
    // extension, while the layer keeps the path as written.
    EXPECT_EQ(pad.PadName, "kick 1");
    EXPECT_EQ(pad.Layers[0].SampleFile, "Drums\\Kick 1.WAV");
    const auto values = [&](int i) {
        const TLayerRecord& layer = pad.Layers[i];
        return std::array{layer.Volume, layer.Balance, layer.VelocityMin * 127, layer.VelocityMax * 127};
    };
    // The region's volume=0 replaces the group's -6 dB, giving a gain of 1, and the inherited pan
    // of -100 gives balance 0.
    EXPECT_THAT(values(0), Pointwise(FloatNear(1e-4f), {1.0f, 0.0f, 64.0f, 127.0f}));
    // The inherited -6 dB is 10^(-6/20) = 0.5012, and pan 50 gives (50 + 100) / 200 = 0.75. The
    // unreadable hivel leaves a top velocity of 1, not the full 127.
    EXPECT_THAT(values(1), Pointwise(FloatNear(1e-4f), {0.5012f, 0.75f, 0.0f, 1.0f}));
    // At -120 dB the gain is exactly zero, not a tiny remainder.
    EXPECT_EQ(pad.Layers[2].Volume, 0.0f);
}

TEST_F(Sfz, ExportWritesAGroupForEachPadThatHasLayers)
{
    TKestuData data;
    // Pad 1 has no layers and pad 2 has a layer but is not valid itself, so neither gets a group.
    data.Pads[0].DataIsValid = data.Pads[3].DataIsValid = true;
    data.Pads[1].Layers[0].DataIsValid = true;
    data.Pads[3].Layers[0] = {.DataIsValid = true, .SampleFile = Folder / "Out/a b.wav", .Volume = 10};
    data.Pads[3].Layers[2] = {.DataIsValid = true,
                              .VelocityMin = 0.25f,
                              .VelocityMax = 0.5f,
                              .SampleFile = Folder / "In/c.wav",
                              .LoopStart = 5,
                              .LoopEnd = 99,
                              .Volume = 0,
                              .Balance = -1};
    Folder.MakeFolder("Out");
    ExportSfzKit(Folder / "Out/a.sfz", data);
    // The key is 36 plus the pad index, here 39. A lower velocity rounds up and an upper one down:
    // 0.25 * 127 = 31.75 gives 32, and 0.5 * 127 = 63.5 gives 63. A volume of 10 is 20 dB, and
    // zero, which has no logarithm, becomes -144. Balance -1 would be pan -300 and is held at
    // -100. Sample paths are relative to the SFZ file and use backslashes.
    EXPECT_EQ(Folder.Read("Out/a.sfz"),
              "<group>  //Drum Pad 4\r\n"
              "<region>  //Sample Layer 1\r\nsample=a b.wav\r\nlokey=39\r\nhikey=39\r\nlovel=0\r\nhivel=127\r\n"
              "offset=-1\r\nend=-1\r\nvolume=20\r\npan=0\r\n"
              "<region>  //Sample Layer 3\r\nsample=..\\In\\c.wav\r\nlokey=39\r\nhikey=39\r\nlovel=32\r\nhivel=63\r\n"
              "offset=5\r\nend=99\r\nvolume=-144\r\npan=-100\r\n");
}

TEST_F(Sfz, ExportRefusesASampleNameThatAnyReaderWouldTakeForAnotherAndWritesNothing)
{
    const std::string out = Folder.Write("Out/a.sfz", "old");
    const auto exportSample = [&](const std::string& name) {
        TKestuData data;
        data.Pads[0].DataIsValid = data.Pads[1].DataIsValid = true;
        // The first pad can be exported, so the file keeps its old text only if all names are
        // checked before writing begins.
        data.Pads[0].Layers[0] = {.DataIsValid = true, .SampleFile = Folder / "Out/Kick.wav"};
        data.Pads[1].Layers[0] = {.DataIsValid = true, .SampleFile = platform::JoinPath(Folder / "Out", name)};
        ExportSfzKit(out, data);
    };
    // Where "\" is a separator, no name holds it.
    const bool backslashIsInName = platform::PathSeparator != '\\';
    // Names such as "Tom <1>.wav" are refused although the parser above reads them whole, because
    // other readers may split them. An equals sign or a bracket pair is enough, even in a folder
    // name. An empty Culprit means that the message quotes Name itself; the folder cases expect
    // the stored form of the relative path.
    const struct {
        std::string Name;
        bool IsRefused;
        std::string Culprit;
    } cases[] = {
        {"Crash lokey=1.wav", true},
        {"Snare pan=L.wav", true},
        {"Ride vel=127.wav", true},
        {"Clap x=1.wav", true},
        {"Crash_lokey=1.wav", true},
        {"x <region> sample=evil.wav", true},
        {"Tom<GROUP>.wav", true},
        {"Rim <x>.wav", true},
        {"Tom <1>.wav", true},
        {"Ride volume_oncc7=1.wav", true},
        {"Kick\tHard.wav", true},
        {"\xE9t\xE9.wav", true},
        {"Kit pitch=2/Ride.wav", true, platform::FromStoredPath("Kit pitch=2/Ride.wav")},
        {"Kit <2>/Ride.wav", true, platform::FromStoredPath("Kit <2>/Ride.wav")},
        {"back\\slash.wav", backslashIsInName},
        {"é lovel.wav", false},
        {"Snare (vel 127) + 1.wav", false},
        {"Kit 2/Ride [soft].wav", false},
    };
    for (const auto& [name, isRefused, culprit] : cases) {
        // The lambda below captures this reference because structured bindings could not be
        // captured before C++20, and some compilers were late to allow it.
        const std::string& sample = name;
        if (isRefused) {
            EXPECT_THAT([&] { exportSample(sample); },
                        RaisesKitError("The sample \"" + (culprit.empty() ? name : culprit) +
                                       "\" has a name that SFZ cannot hold. Rename its file first."))
                << name;
            EXPECT_EQ(Folder.Read("Out/a.sfz"), "old") << name;
        } else {
            exportSample(name);
            // Reading back gives the relative path as stored in the file, not one joined to the
            // kit's folder.
            EXPECT_EQ(ReadDrumKit(out, dfSFZ).Pads[1].Layers[0].SampleFile, platform::ToStoredPath(name)) << name;
        }
    }
}

TEST_F(Sfz, ExportedVelocityRangesSoundAtTheVelocitiesOfThePadAndMeetingOnesAreCutApart)
{
    using TRange = std::pair<float, float>;
    // Ranges are the pad's own, from 0 to 1; Written holds the velocities expected in the file.
    // Where ranges meet, the lower one gives way: in the first case both touch 41, so the first
    // ends at 40. With {0, 0.75} and {0.25, 1} the first would end at 95, but the second starts at
    // 32, so it is cut to 31.
    const struct {
        std::vector<TRange> Ranges;
        std::vector<TRange> Written;
    } cases[] = {
        {{{0, 41 / 127.0f}, {41 / 127.0f, 91 / 127.0f}, {91 / 127.0f, 1}}, {{0, 40}, {41, 90}, {91, 127}}},
        // Round-robin pairs on each side of a split keep sharing their ranges.
        {{{0, 0.5f}, {0, 0.5f}, {0.5f, 1}, {0.5f, 1}}, {{0, 63}, {0, 63}, {64, 127}, {64, 127}}},
        // A range inside another sounds with it, as the layers do in the pad; 96 / 127 is above 0.75.
        {{{0, 1}, {0.25f, 0.5f}, {0.5f, 0.75f}}, {{0, 127}, {32, 63}, {64, 95}}},
        {{{0, 0.75f}, {0.25f, 1}, {0.1f, 0.5f}}, {{0, 31}, {32, 127}, {13, 31}}},
        // An SFZ import makes 0-126 reach the one velocity of 127-127, and more layers below it.
        {{{0, 126 / 127.0f}, {1, 1}}, {{0, 126}, {127, 127}}},
        {{{0, 1}, {1, 1}}, {{0, 126}, {127, 127}}},
        {{{0, 101 / 127.0f}, {101 / 127.0f, 1}, {1, 1}, {1, 1}}, {{0, 100}, {101, 126}, {127, 127}, {127, 127}}},
        // The pad does not sound the first at 127, so neither may another player, even where no cut would part them.
        {{{0, 0.995f}, {0.5f, 1}}, {{0, 63}, {64, 127}}},
        {{{0.5f, 0.995f}, {0, 1}}, {{64, 126}, {0, 127}}},
        {{{0, 1}, {0.5f, 1}}, {{0, 127}, {64, 127}}},
    };
    Folder.MakeFolder("Out");
    for (const auto& [ranges, written] : cases) {
        TKestuData data;
        data.Pads[0].DataIsValid = true;
        for (std::size_t i = 0; i < ranges.size(); ++i)
            data.Pads[0].Layers[i] = {.DataIsValid = true,
                                      .VelocityMin = ranges[i].first,
                                      .VelocityMax = ranges[i].second,
                                      .SampleFile = Folder / ("Out/" + std::to_string(i) + ".wav")};
        ExportSfzKit(Folder / "Out/a.sfz", data);
        std::vector<TRange> read;
        // Kept in a variable because a loop directly over the layers of the returned temporary
        // could outlive the kit that holds them.
        const TKestuData exported = ReadDrumKit(Folder / "Out/a.sfz", dfSFZ);
        for (const TLayerRecord& layer : exported.Pads[0].Layers)
            if (layer.DataIsValid)
                read.emplace_back(std::round(layer.VelocityMin * 127), std::round(layer.VelocityMax * 127));
        EXPECT_EQ(read, written) << "the case with " << ranges.size() << " ranges from " << ranges[0].second;
    }
}

} // namespace
} // namespace kestu::kitfiles
