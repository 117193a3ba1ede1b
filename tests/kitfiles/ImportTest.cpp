/*
 * Feeds small handwritten kits of several foreign formats to the importers and checks the
 * resulting pads, layers and sample paths. Many tests first put sample files into the fixture's
 * folder, because the importers look on disk to decide which file a stored path means. The last
 * test needs no file: it checks the limits that numbers of a pad are brought within.
 */
#include "KitFilesFixture.h"
#include "kitfiles/GeistImport.h"
#include "kitfiles/GuruImport.h"
#include "kitfiles/MpcProgram.h"
#include "kitfiles/PadLimits.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"

#include <cmath>

namespace kestu::kitfiles {
namespace {

using platform::IsSameFile;
using Import = TKitFilesFixture;

TEST_F(Import, Lm4CountsOnlyFieldsThatAreNotEmpty)
{
    // The title line is skipped. Without the empty third field, the name is the fifth field and
    // the file the sixth; their spaces are kept, and the single byte E9 becomes UTF-8. There are
    // 21 pad lines, of which 16 find a pad.
    const TKestuData data =
        Read("Rock.txt", "a title\r\n0,1,,2,3,Caf\xE9 , b.wav,9\r\n" + Repeated("0,1,2,3,n,c\n", 20));
    EXPECT_EQ(CountValidPads(data), 16);
    EXPECT_EQ(data.Pads[0].PadName, "Café ");
    EXPECT_EQ(data.Pads[0].Layers[0].SampleFile, Folder / "Rock/ b.wav");
}

TEST_F(Import, BatteryFillsInWhatASlotLeavesOut)
{
    // The slot has nine children. The lowercase sample and the Filter give no layer, and ninth.wav
    // comes after the eighth child, so it is left out although it is only the fourth Sample.
    const TKestuData data =
        Read("Rock.kit", R"(<BatteryPatch><SampleSlot label="Kick" volume="0.5" pan="x" muteGroup="2">
        <Sample file="a.wav" lowVelo="64"/><sample/><Filter/><Sample lowVelo="x" highVelo="63"/><Sample highVelo="x"/>
        <a/><a/><a/><Sample file="ninth.wav"/></SampleSlot><sampleslot/></BatteryPatch>)");
    // The unreadable pan gives the centre, 0.5, and the one mute group sets both Cut and CutBy.
    const TPadData& pad = data.Pads[0];
    EXPECT_THAT((std::tuple{pad.PadName, pad.Volume, pad.Balance, pad.Cut, pad.CutBy}),
                FieldsAre("Kick", 0.5f, 0.5f, 2, 2));
    ASSERT_EQ(CountValidLayers(pad), 3);
    // A missing lowVelo gives 1 but an unreadable one gives 0; highVelo gives 127 either way.
    const float ranges[][2] = {{64, 127}, {0, 63}, {1, 127}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(pad.Layers[i].VelocityMin * 127, ranges[i][0]);
        EXPECT_FLOAT_EQ(pad.Layers[i].VelocityMax * 127, ranges[i][1]);
    }
    EXPECT_EQ(data.Pads[1].PadName, "Pad 2");
}

TEST_F(Import, GeistReversesLayersAndSeeksSamplesInThreePlaces)
{
    // Listed in the order of the layers after reversal, that is from the last one found back to
    // the first.
    const std::string files[] = {Folder.Write("Drums/c.wav"), Folder.Write("Drums/b.wav"),
                                 Folder.Write("Rock.samples/a.wav")};
    // A second a.wav beside the kit: the one in Rock.samples must be preferred.
    Folder.Write("a.wav");
    const TKestuData data = Read("Rock.geistkit", R"(<Kit><Pad Gain="0.25" Pan="0.75" PadMode="ROUND ROBIN">
        <FixedString name="Other" string="x"/><FixedString name="PadName" string="Snare"/>
        <Layer AudioFileName="a.wav"/><Layer AudioFileName="x/../DRUMS/B.WAV"/>
        <Layer AudioFileName="[RELATIVE]/Drums/c.wav"/><Layer AudioFileName="C:/Gone/d.wav"/>
        </Pad><Pad PadMode="velocity split"><FixedString name="PadName"/></Pad></Kit>)");
    const TPadData& pad = data.Pads[0];
    EXPECT_THAT((std::tuple{pad.PadName, pad.Volume, pad.Balance, pad.LayerMode}),
                FieldsAre("Snare", 0.25f, 0.75f, "RoundRobin"));
    // d.wav was last in the kit and so comes first. It exists nowhere, and its path becomes the
    // kit's folder plus the bare name.
    EXPECT_EQ(pad.Layers[0].SampleFile, Folder / "d.wav");
    // DRUMS/B.WAV must lead to Drums/b.wav, hence the comparison of files and not of strings.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsSameFile(pad.Layers[i + 1].SampleFile, files[i])) << pad.Layers[i + 1].SampleFile;
    EXPECT_EQ(data.Pads[1].PadName, "Pad");
    EXPECT_EQ(data.Pads[1].LayerMode, "Velocity");
}

TEST_F(Import, GuruChoosesTheLayerModeAndNamesAllPads)
{
    const TKestuData data = Read("Rock.kit", R"(<g FileType="guru eng"><CPad UsingVelocitySplit="1">)" +
                                                 Repeated(R"(<CLayer Path="D:\Gone\a.wav"/>)", 10) + R"(</CPad>
        <CPad UsingLayers="True" UsingVelocitySplit="1"/><CPad UsingLayers="1" UsingVelocitySplit="2"/>
        <CPad UsingLayers="1" UsingVelocitySplit="3"/><CPad UsingLayers="1" UsingVelocitySplit="7"/></g>)");
    // The first pad has a velocity split but no UsingLayers, so it stays Single. With layers on,
    // 1, 2 and 3 choose the next three modes, and 7 ends as LayerTight.
    const char* modes[] = {"Single", "Velocity", "RoundRobin", "Random", "LayerTight"};
    ASSERT_EQ(CountValidPads(data), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(data.Pads[i].LayerMode, modes[i]);
    // Ten layers are given; index 7 is the last that is looked at here.
    EXPECT_EQ(data.Pads[0].Layers[7].SampleFile, Folder / "a.wav");
    // Pads beyond the five in the file get names too.
    EXPECT_EQ(data.Pads[9].PadName, "Hi-Hat 2");

    const std::string other = Folder.Write("Other.kit", "<BatteryPatch/>");
    EXPECT_THAT([&] { ReadDrumKit(other, dfGuru); }, RaisesKitError('"' + other + "\" is not a GURU format drum kit."));
}

TEST_F(Import, GuruSeeksASampleByEverMoreOfItsFolders)
{
    const auto find = [&] {
        return FindGuruSampleFile(platform::IncludeTrailingSeparator(Folder.Path()), "Lib/My Drums\\Kicks/a.wav");
    };
    EXPECT_EQ(find(), std::nullopt);
    // Each file is better than those before it, which stay on disk. So the full path is tried
    // first, then the bare name, then the name with one more folder at a time.
    for (const char* better : {"My Drums/Kicks/a.wav", "Kicks/a.wav", "a.wav", "Lib/My Drums/Kicks/a.wav"}) {
        const std::string file = Folder.Write(better);
        EXPECT_TRUE(IsSameFile(find().value_or(""), file)) << better;
    }
}

TEST_F(Import, GuruAsksWhichEngineToTake)
{
    // The first engine has one pad with ten layers, the second has two pads with one layer between
    // them.
    const std::string file = R"(<g FileType="guru all"><CEngine><CPad>)" + Repeated("<CLayer/>", 10) +
                             "</CPad></CEngine><CEngine><CPad/><CPad><CLayer/></CPad></CEngine></g>";
    const auto choosing = [&](std::optional<int> answer) {
        return Read("All.gru", file, [&](const TEngineSampleCounts& counts) {
            // Layers are counted as written, and engines that the file lacks count as 0.
            EXPECT_THAT(counts, ElementsAre(10, 1, 0, 0, 0, 0, 0, 0));
            return answer;
        });
    };
    const auto outcome = [](const TKestuData& data) {
        return std::pair(data.DrumKitInfo.DataIsValid, CountValidPads(data));
    };
    // Answers count from zero. An engine that is not there gives a valid kit without pads, no
    // answer gives an invalid one, and without anyone to ask the first engine is taken.
    EXPECT_THAT(outcome(choosing(1)), Pair(true, 2));
    EXPECT_THAT(outcome(choosing(4)), Pair(true, 0));
    EXPECT_THAT(outcome(choosing(std::nullopt)), Pair(false, 0));
    EXPECT_THAT(outcome(Read("All.gru", file)), Pair(true, 1));
}

TEST_F(Import, MpcTakesBothKindsOfSampleThatASlotNames)
{
    const std::string files[] = {Folder.Write("kick.wav"), Folder.Write("kick.snd"),
                                 Folder.Write("0123456789abcdef.wav")};
    const TMpcProgram program = ReadMpcProgramPads(
        Folder.Write("a.pgm", MpcProgramOf({{}, {{"KICK", "gone", "", "0123456789abcdef"}, 70, 25}})));
    // KICK finds both kick.wav and kick.snd despite its case, "gone" finds nothing and leaves no
    // gap, and the name of sixteen characters is read whole.
    ASSERT_EQ(program[1].SampleFiles.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsSameFile(program[1].SampleFiles[i], files[i]));
    EXPECT_FLOAT_EQ(program[1].Volume, 0.7f);
    EXPECT_FLOAT_EQ(program[1].Balance, 0.25f);
}

TEST_F(Import, Sr202UnpacksMonoSamplesAtTheirOwnRate)
{
    const TKestuData data = Read("Lo.202", Sr202KitOf({{.Name = "Wide", .Values = {1, 2, 3, 4}, .Channels = 2},
                                                       {.Name = "Empty"},
                                                       {"Kick", {-32768, 16384}, 0.8f, 0.2f, 32000}},
                                                      "SR202_01"));
    // The stereo sound is not unpacked, but its pad still names the file it would have had.
    EXPECT_THAT(shared::ListFiles(Folder / "Lo Samples", "*"), ElementsAre("Kick.wav"));
    EXPECT_EQ(data.Pads[0].Layers[0].SampleFile, Folder / "Lo Samples/Wide.wav");
    EXPECT_FALSE(data.Pads[1].DataIsValid);
    EXPECT_THAT((std::tuple{data.Pads[2].PadName, data.Pads[2].Volume, data.Pads[2].Balance}),
                FieldsAre("Kick", 0.8f, 0.2f));

    const platform::TBytes wave = platform::ReadFileBytes(data.Pads[2].Layers[0].SampleFile);
    platform::TByteReader reader(wave);
    // In a plain WAV header the sample rate stands at byte 24 and the frames begin at byte 44.
    reader.Seek(24);
    EXPECT_EQ(reader.Read<std::uint32_t>(), 32000u);
    reader.Seek(44);
    // Values come out slightly smaller: -32768 as -32765 and 16384 as 16382.
    EXPECT_EQ(reader.Read<std::int16_t>(), -32765);
    EXPECT_EQ(reader.Read<std::int16_t>(), 16382);
}

TEST_F(Import, Sr202KeepsEverySoundInsideItsSamplesFolder)
{
    const auto kit =
        Sr202KitOf({{"../../Evil", {1, 1}}, {"Tom", {100, 100}}, {"TOM", {200, 200}}, {"Tom", {100, 100}}});
    // Read twice, so that the second import meets its own files and must reuse them instead of
    // adding numbered copies.
    Read("Kits/Lo.202", kit);
    const TKestuData data = Read("Kits/Lo.202", kit);
    // TOM differs from Tom in content but only by case in name, so it gets a number. The last Tom
    // equals the first and shares its file.
    EXPECT_THAT(shared::ListFiles(Folder / "Kits/Lo Samples", "*"),
                UnorderedElementsAre(EndsWith("Evil.wav"), "Tom.wav", "TOM 01.wav"));
    EXPECT_EQ(data.Pads[2].Layers[0].SampleFile, Folder / "Kits/Lo Samples/TOM 01.wav");
    EXPECT_EQ(data.Pads[3].Layers[0].SampleFile, data.Pads[1].Layers[0].SampleFile);

    // A file with the name of the samples folder keeps the folder from being created.
    Folder.Write("Blocked Samples");
    EXPECT_THAT([&] { Read("Blocked.202", kit); },
                RaisesKitError("Sample directory doesn't exist and couldn't be created."));
}

TEST_F(Import, NumbersAreBroughtWithinLimits)
{
    TPadData pad{.CurOutput = 99, .PadLink = 16, .HumaniseTimeAmount = 1e30f, .Volume = NAN, .Balance = -3};
    pad.Layers[7].Volume = INFINITY;
    pad.Layers[7].Pitch = -1e9f;
    pad.Layers[0].Volume = 4;
    pad = WithinLimits(pad);
    // Most numbers go to the nearest limit, as output 99 to 15. A link to pad 16 becomes -1
    // instead, and NaN becomes 1.
    EXPECT_THAT((std::tuple{pad.CurOutput, pad.PadLink, pad.HumaniseTimeAmount, pad.Volume, pad.Balance}),
                FieldsAre(15, -1, 1.0f, 1.0f, 0.0f));
    // Infinity becomes 1 and not the upper limit, which must be at least the 4 that passes
    // unchanged.
    EXPECT_THAT((std::tuple{pad.Layers[7].Volume, pad.Layers[7].Pitch, pad.Layers[0].Volume}),
                FieldsAre(1.0f, -48.0f, 4.0f));
}

} // namespace
} // namespace kestu::kitfiles
