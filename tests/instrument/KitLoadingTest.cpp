/*
 * Loads kits, cells, trigger maps and loops from files written on the spot, and judges the outcome
 * by the sound, the pads' settings and the saved state. Most tests write waves of a known steady
 * level, load a file that names them and hit notes, where 36 is the first pad. A failed load is
 * checked by comparing GetChunk() with the bytes taken before it, which must be the same. Two
 * tests make memory run short at one point or limit after another and expect the old kit or the
 * whole new one, never a mixture.
 */
#include "KitFixture.h"
#include "instrument/IgnoringPrompt.h"
#include "instrument/StatesByPad.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "support/AllocationCounter.h"

namespace kestu::instrument::kit_test {
namespace {

using KitLoading = TKitFixture;

platform::TBytes TextBytes(std::string_view text)
{
    // Takes the text without its terminating zero.
    return {text.begin(), text.end()};
}

platform::TBytes DocumentBytes(std::initializer_list<std::pair<const char*, const char*>> items)
{
    // Builds a container that holds just the given keys, so a test can leave out whatever a saved
    // kit would also have.
    shared::TAutoFile document;
    for (const auto& [key, value] : items)
        document.AddStream(key, platform::AsBytes(value));
    platform::TBytes bytes;
    document.SaveToMemoryStream(bytes);
    return bytes;
}

// Each kit is as Windows would write it, and has a sample of level 0.5 on its second pad.
TEST_F(KitLoading, EveryFormatPlaysTheRightSampleOnTheRightNoteAtTheRightLevel)
{
    // The folder in this path does not exist here, so the file must be found beside the kit by the
    // end of its path, whatever its upper and lower case.
    const std::string guruPads = R"(<CPad/><CPad><CLayer Path="C:\Lib\DRUMS\Café.wav"/></CPad>)";
    const struct {
        const char* name;
        platform::TBytes content;
        const char* sample;
        // What SteadyLevels reads for a wave of 0.5. A gain of 1.5 gives 0.75. A volume of -20 dB
        // is a factor of 0.1 and gives 0.05, which the pan to the right raises by the square root
        // of 2, as SteadyLevels makes up for a centre pan that is not there.
        float left, right;
    } cases[] = {
        {"a.dkt",
         DocumentBytes({{"Pad1LayersSampleFile0", "{DrumKit}DRUMS\\Caf\xE9.WAV"},
                        {"Pad1Volume", "0.5"},
                        {"Pad1LayersLayerPar0PhaseFlip", "True"}}),
         "Drums/café.wav", -0.25f, -0.25f},
        {"a.dkt", TextBytes(R"(<root FileType="Kestu Drum Kit"><Pad/><Pad Balance="0">
            <Layer SampleFileAbsolute="D:\Old\x.wav" SampleFile="D:\Old\Snare.wav" Volume="0.4"/></Pad></root>)"),
         "a Samples/snare.wav", 0.4f, 0.0f},
        {"a.txt", TextBytes("0,0,0,0,Gone,gone.wav\r\n0,0,0,0,Snare,CAF\xC9.WAV\r\n"), "A/café.wav", 0.5f, 0.5f},
        {"a.kit", TextBytes(R"(<BatteryPatch><SampleSlot/><SampleSlot volume="0.5" pan="1">
            <Sample file="Snare.wav" lowVelo="100"/><Sample file="Snare.wav" highVelo="99"/></SampleSlot></BatteryPatch>)"),
         "a/a Samples/snare.wav", 0.0f, 0.5f},
        {"a.geistkit", TextBytes(R"(<Kit><Pad/><Pad Gain="1.5"><Layer AudioFileName="Snare.wav"/></Pad></Kit>)"),
         "a.samples/snare.wav", 0.75f, 0.75f},
        {"a.kit", TextBytes(R"(<g FileType="guru eng">)" + guruPads + "</g>"), "Drums/café.wav", 0.5f, 0.5f},
        {"a.gru", TextBytes(R"(<g FileType="guru all"><CEngine/><CEngine>)" + guruPads + "</CEngine></g>"),
         "Drums/café.wav", 0.5f, 0.5f},
        {"a.sfz", TextBytes("<group><region>\r\n<group><region>sample=My Drums\\\xC9t\xE9 1.wav volume=-20 pan=100"),
         "My Drums/Été 1.WAV", 0.0f, 0.05f * std::sqrt(2.0f)},
        {"a.pgm", MpcProgramOf({{}, {{"SNARE"}, 80, 25}}), "Snare.WAV", 0.6f, 0.2f},
        {"a.202", Sr202KitOf({{}, {"Snare", std::vector<std::int16_t>(1000, 16384), 0.5f, 0.75f, 22050}}), "unused.wav",
         0.125f, 0.375f},
    };
    for (const auto& c : cases) {
        // A folder for each case, because names such as "a.kit" occur twice and a sample of an
        // earlier case could be found instead of the right one.
        const TTempFolder folder;
        folder.Write(c.sample, SteadyWave(0.5f));
        const std::string kit = folder.Write(c.name, c.content);
        SCOPED_TRACE(testing::Message() << "format " << kitfiles::GetDrumKitFileType(kit));

        TMasterEffect effect;
        // Picks the second engine, counted from 0. The first one in the file is empty, so a wrong
        // choice would be silent.
        effect.SetOnChooseGuruEngine([](const kitfiles::TEngineSampleCounts&) { return 1; });
        effect.LoadDrumKit(kit);
        EXPECT_THAT(SteadyLevels(effect, 36), AreLevels(0, 0));
        EXPECT_THAT(SteadyLevels(effect, 37), AreLevels(c.left, c.right));
        // Every format here but the .pgm program marks the kit as loaded.
        EXPECT_EQ(effect.DrumKitInfo().Loaded, !kit.ends_with(".pgm"));
        EXPECT_FALSE(effect.IsDrumKitLoading() || effect.OrphanedSamplesExist());
        EXPECT_EQ(shared::GetGlobals().Options.LastDrumKitDir.Get(), folder.Path());
    }
}

TEST_F(KitLoading, AKitThatCannotBeReadSaysSoAndChangesNothing)
{
    Effect.LoadSample(0, WriteWave("kick.wav", 0.5f));
    Effect.SaveDrumKitSimple(Folder / "Good.dkt");
    const platform::TBytes before = Effect.GetChunk();

    // Takes off the last byte, the smallest damage that a reader has to notice.
    const auto cut = [](platform::TBytes bytes) {
        bytes.pop_back();
        return bytes;
    };
    const std::vector<TSr202FixturePad> tom = {{"Tom", {1, 2}}};
    // Some of these are damaged and others are sound files of the wrong kind: a container with
    // keys of a MIDI map, or one whose only key merely begins like that of a pad.
    const std::pair<const char*, platform::TBytes> cases[] = {
        {"cut.dkt", cut(platform::ReadFileBytes(Folder / "Good.dkt"))},
        {"xml.dkt", TextBytes(R"(<root FileType="Kestu Drum Kit"><Pad>)")},
        {"a.geistkit", TextBytes("<Kit><Pad></Kit>")},
        {"a.kit", TextBytes(R"(<g FileType="guru eng"><CPad>)")},
        {"a.gru", TextBytes(R"(<g FileType="guru all"><CEngine>)")},
        {"unsigned.202", Sr202KitOf(tom, "sr202_02")},
        {"cut.202", cut(Sr202KitOf(tom))},
        {"slow.202", Sr202KitOf({{.Name = "Tom", .Values = {1, 2}, .Rate = 0}})},
        {"unsigned.pgm", platform::TBytes(10520)},
        {"cut.pgm", cut(MpcProgramOf({}))},
        {"midimap.dkt", DocumentBytes({{"MappedControlCount", "1"}, {"PadIndex0", "2"}, {"MidiCC0", "7"}})},
        {"padding.dkt", DocumentBytes({{"Padding", "x"}})},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { Effect.LoadDrumKit(Folder.Write(c.first, c.second)); }, RaisesMessage("Error reading file."))
            << c.first;
        // Compares within EXPECT_TRUE, so a failure does not print two whole states.
        EXPECT_TRUE(Effect.GetChunk() == before) << c.first;
        EXPECT_FALSE(Effect.IsDrumKitLoading() || Effect.ExtraInfo().IsKestuBusy());
    }
    // A refused kit must not leave a folder for samples behind either.
    EXPECT_THAT(shared::ListSubFolders(Folder.Path()), IsEmpty());

    // A text without a usable line is no error: nothing is thrown and nothing changes.
    Effect.LoadDrumKit(Folder.Write("readme.txt", "no kit"));
    EXPECT_TRUE(Effect.GetChunk() == before);
}

TEST_F(KitLoading, AKitWhoseSamplesDoNotFitIsRefusedAtEveryPointAndTheOldKitStays)
{
    // A second instance writes the kit, so that Effect still holds nothing of it.
    TMasterEffect author;
    author.LoadSamples(0, {WriteWave("New/a.wav", 0.5f), WriteWave("New/b.wav", 0.25f)});
    author.LoadSample(5, WriteWave("New/gone.wav", 0.1f));
    platform::RemoveFile(Folder / "New/gone.wav"); // So that the kit holds its frames.
    const std::string kit = Folder / "New.dkt";
    author.SaveDrumKitSimple(kit);
    // Whether a state embeds its samples depends on all the pads.
    shared::GetGlobals().Options.EmbedSamples = shared::esNever;
    // A load with enough memory gives the state that each successful load below must reach.
    TMasterEffect loaded;
    loaded.LoadDrumKit(kit);
    const auto after = StatesByPad(loaded);

    Effect.LoadSample(0, WriteWave("old.wav", 0.75f));
    const platform::TBytes before = Effect.GetChunk();
    const auto old = StatesByPad(Effect);
    // Lets a later allocation fail on each turn. The loop ends at the first k that lies beyond the
    // last allocation of a load, when nothing has failed.
    for (std::size_t k = 0;; ++k) {
        bool refused = false;
        bool failed = false;
        {
            // Ends with this block, so that the checks after it can allocate again. Failed() has
            // to be read before that.
            const test::TFailingAllocations failing(k, true);
            try {
                Effect.LoadDrumKit(kit);
            } catch (const ENotEnoughMemory&) {
                refused = true;
            }
            failed = failing.Failed();
        }
        EXPECT_FALSE(Effect.IsDrumKitLoading() || Effect.ErrorLoadingSample()) << k;
        if (refused) {
            // Everything is made ready before the first pad changes, so a refusal leaves the old kit whole.
            ASSERT_EQ(Effect.GetChunk(), before) << k;
            continue;
        }
        // The load went through, perhaps in spite of a failed allocation. It must then be
        // complete, as a half-loaded kit would differ from the reference.
        const auto now = StatesByPad(Effect);
        ASSERT_EQ(now, after) << k;
        if (!failed)
            break;
        // Puts the old kit back, so that the next k meets the same starting point.
        if (now != old) {
            ASSERT_TRUE(Effect.SetChunk(before));
        }
    }
}

TEST_F(KitLoading, AKitWhoseSampleFilesDoNotFitIsRefusedWholeAtEveryLimit)
{
    TMasterEffect author;
    author.LoadSamples(0, {WriteWave("New/a.wav", 0.5f), WriteWave("New/b.wav", 0.25f)});
    author.LoadSample(3, WriteWave("New/c.wav", 0.125f));
    const std::string container = Folder / "New/New.dkt";
    author.SaveDrumKitSimple(container);
    // An MPC1000 program names the files of its pads, which the importer reads itself.
    const std::string program = Folder.Write("New/New.pgm", MpcProgramOf({{{"a", "b"}}, {}, {}, {{"c"}}}));
    Effect.LoadSample(0, WriteWave("old.wav", 0.75f));
    const platform::TBytes before = Effect.GetChunk();

    for (const std::string& kit : {container, program}) {
        SCOPED_TRACE(kit);
        // From no room for any sample to room for all, each reading a file and making its frames.
        constexpr std::size_t Step = 4000;
        std::size_t budget = 0;
        for (;; budget += Step) {
            // Stops a load that never succeeds from looping for ever, at 1000 * 4000 = 4000000
            // bytes.
            ASSERT_LT(budget, 1000 * Step) << "the kit never fitted";
            try {
                // The limit is gone by the time the handler below runs, so the comparison there
                // has all the memory it needs.
                const test::TAllocationLimit limit(1024, budget);
                Effect.LoadDrumKit(kit);
                break;
            } catch (const ENotEnoughMemory&) {
                ASSERT_TRUE(Effect.GetChunk() == before) << budget;
            }
        }
        // The first budget that is accepted must be enough for every sample. A kit that loads with
        // a sample missing would show here or in the layers below.
        EXPECT_FALSE(Effect.ErrorLoadingSample()) << budget;
        // Both kits have the same layout: two layers on pad 0 and one on pad 3.
        for (const auto& [pad, layers] : {std::pair{0, 2}, {3, 1}}) {
            const engine::TLayerManager& loaded = Effect.Pads()[pad].LayerManager();
            ASSERT_EQ(loaded.SampleCount(), layers) << budget;
            for (int i = 0; i < layers; ++i)
                EXPECT_TRUE(loaded.GetSampleClass(i)->IsValid()) << "pad " << pad << ", " << budget;
        }
        // The second kit has to start from the old state as well.
        ASSERT_TRUE(Effect.SetChunk(before));
    }
}

TEST_F(KitLoading, LockedPadsKeepEverythingWhileTheOthersAreReplaced)
{
    const std::string old = WriteWave("old.wav", 0.5f);
    WriteWave("new.wav", 0.25f);
    for (const std::string& kit : {Folder.Write("a.sfz", "<region> sample=new.wav <region> sample=new.wav lovel=9"),
                                   Folder.Write("a.pgm", MpcProgramOf({{{"new"}, 10}, {{"new"}}}))}) {
        TMasterEffect effect;
        effect.LoadSample(0, old);
        effect.LoadSample(1, old);
        // A range that neither kit would set, so that its lower end tells whether the locked pad
        // was touched. A hit at 127 still lies inside it.
        effect.MutablePads()[0].LayerManager().SetVelocityRange(0, {0.5f, 1.0f});
        effect.MutablePads()[0].SetIsLocked(true);
        effect.LoadDrumKit(kit);
        EXPECT_THAT(SteadyLevels(effect, 36), AreLevels(0.5f, 0.5f)) << kit;
        EXPECT_THAT(SteadyLevels(effect, 37), AreLevels(0.25f, 0.25f)) << kit;
        EXPECT_EQ(effect.Pads()[0].LayerManager().VelocityRange(0).Min, 0.5f);
        EXPECT_EQ(effect.Pads()[1].LayerManager().VelocityRange(0).Min, 0.0f);
    }
}

TEST_F(KitLoading, SettingsFollowTheirSampleWhenOneInTheMiddleIsMissing)
{
    WriteWave("a.wav", 0.5f);
    // The file exists but is not audio, so it counts as an error and not as a missing file; the
    // prompt is not asked about it.
    const std::string broken = Folder.Write("broken.wav", "no sound");
    const auto prompt = std::make_shared<TIgnoringPrompt>();
    Effect.SetMissingFilePrompt(prompt);
    Effect.LoadDrumKit(
        Folder.Write("a.dkt", R"(<root FileType="Kestu Drum Kit"><Pad/><Pad LayerMode="Single" LayerIndex="4">
        <Layer SampleFile="a.wav"/><Layer SampleFile="gone.wav" Volume="2"/><Layer/><Layer SampleFile="broken.wav"/>
        <Layer SampleFile="a.wav" Volume="0.2" VelocityMin="0.25" LoopEnd="1500"/></Pad></root>)"));

    EXPECT_THAT(prompt->Asked, ElementsAre("gone.wav 1 1"));
    EXPECT_TRUE(Effect.ErrorLoadingSample());
    EXPECT_EQ(Effect.ErrorSampleName(), broken);
    // The layer without a file name is left out; the two whose samples cannot be had keep their places.
    const engine::TLayerManager& layers = Effect.Pads()[1].LayerManager();
    // Five layers less the one without a name. The selected layer moves from index 4 to 3 with it,
    // which the level at the end confirms: 0.5 * 0.2 = 0.1.
    EXPECT_EQ(layers.SampleCount(), 4);
    EXPECT_EQ(layers.GetSampleClass(1)->Filename(), Folder / "gone.wav");
    EXPECT_EQ(layers.GetLayerPar(1)->SampleVolume, 2);
    EXPECT_TRUE(layers.GetLayerData(2)->IsMissing());
    EXPECT_EQ(layers.VelocityRange(3).Min, 0.25f);
    EXPECT_EQ(layers.GetSampleClass(3)->LoopEnd(), 1500);
    EXPECT_THAT(SteadyLevels(Effect, 37), AreLevels(0.1f, 0.1f));
}

TEST_F(KitLoading, ASampleIsFoundWhereTheProjectHasMovedIt)
{
    auto& projectPath = shared::GetGlobals().HostProperties.HostProjectPath;
    // The project path is set before saving, so that the kit can record where the sample lies
    // within the project.
    projectPath = Folder / "Song";
    Effect.LoadSample(0, WriteWave("Song/Audio/kick.wav", 0.5f));
    Effect.SaveDrumKitSimple(Folder / "a.dkt");
    MoveFolder("Song", "Album");
    WriteWave("Album/kick.wav", 0.1f); // What a search by name would find first.
    projectPath = Folder / "Album";

    Effect.LoadDrumKit(Folder / "a.dkt");
    // 0.5 is the moved file in Album/Audio; 0.1 would be its namesake in Album.
    EXPECT_THAT(SteadyLevels(Effect, 36), AreLevels(0.5f, 0.5f));
}

TEST_F(KitLoading, ACellReplacesThePadsLayersButNotItsRouting)
{
    WriteWave("new.wav", 0.25f);
    const auto container = DocumentBytes({{"KestuPadDataLayersSampleFile0", "{DrumKit}new.wav"}});
    const auto xml = TextBytes(R"(<root FileType="Kestu Cell"><Pad CurOutput="0" IsMute="True" VoiceMode="Poly">
                                  <Layer SampleFile="new.wav"/></Pad></root>)");
    for (const auto& cell : {container, xml}) {
        TMasterEffect effect;
        // Two layers of 0.5 sound together as 1.0, so the check after the failed import also shows
        // that neither was lost.
        effect.LoadSamples(2, {WriteWave("old.wav", 0.5f), Folder / "old.wav"});
        effect.MutablePads()[2].SetCurOutput(3);
        effect.MutablePads()[2].SetVoiceMode(shared::vmMono);

        // Six bytes less cut the XML inside its closing tag and the container before its end.
        const auto cutShort = platform::TByteSpan(cell).first(cell.size() - 6);
        EXPECT_THAT([&] { effect.ImportCell(Folder.Write("a.pad", cutShort), 2); },
                    RaisesMessage("Error reading file."));
        EXPECT_THAT(SteadyLevels(effect, 38), AreLevels(1.0f, 1.0f));

        effect.ImportCell(Folder.Write("a.pad", cell), 2);
        // The XML cell asks for a muted pad. That it can be heard shows that the mute was not
        // taken over, like the output and the voice mode.
        EXPECT_THAT(SteadyLevels(effect, 38), AreLevels(0.25f, 0.25f));
        EXPECT_EQ(effect.Pads()[2].CurOutput(), 3);
        EXPECT_EQ(effect.Pads()[2].VoiceMode(), shared::vmMono);
    }
}

TEST_F(KitLoading, ACellThatCannotBeReadSaysSoAndLeavesThePad)
{
    Effect.LoadSample(2, WriteWave("old.wav", 0.5f));
    const platform::TBytes before = Effect.GetChunk();
    const std::string xml = R"(<root FileType="Kestu Cell"><Pad><Layer SampleFile="old.wav"/></Pad></root>)";
    // The ending matters as well as the content: the same container that loads as .pad above is
    // refused as .cel. Well-formed files of a whole kit are refused too.
    const std::pair<const char*, platform::TBytes> cases[] = {
        {"empty.cel", {}},
        {"cut.cel", TextBytes(xml.substr(0, xml.size() - 10))},
        {"garbage.cel", TextBytes("\x13\x37 not a cell")},
        {"kit.cel", TextBytes(R"(<root FileType="Kestu Drum Kit"><Pad><Layer SampleFile="old.wav"/></Pad></root>)")},
        {"container.cel", DocumentBytes({{"KestuPadDataLayersSampleFile0", "old.wav"}})},
        {"kit.pad", DocumentBytes({{"Pad0LayersSampleFile0", "old.wav"}})},
    };
    for (const auto& row : cases) {
        const std::string path = Folder.Write(row.first, row.second);
        EXPECT_THAT([&] { Effect.ImportCell(path, 2); }, RaisesMessage("Error reading file.")) << row.first;
        EXPECT_TRUE(Effect.GetChunk() == before) << row.first;
    }
    EXPECT_THAT(SteadyLevels(Effect, 38), AreLevels(0.5f, 0.5f));
}

TEST_F(KitLoading, TriggerMapsMoveThePadsToOtherNotes)
{
    Effect.LoadSample(0, WriteWave("a.wav", 0.5f));
    Effect.MutablePads()[1].SetRegion({3, 10, 20, 15});
    // The sections count from 1, so Pad_1 is pad 0. Pad_2 gives only a high note, and the other
    // values of its region stay: {3, 10, 20, 15} becomes {3, 10, 21, 15}.
    Effect.LoadTriggerMap(Folder.Write("Wide.ini", "[Pad_1]\nLowNote=60\nHighNote=62\n[Pad_2]\nHighNote=21"));
    EXPECT_THAT(SteadyLevels(Effect, 36), AreLevels(0, 0));
    EXPECT_THAT(SteadyLevels(Effect, 60), Not(AreLevels(0, 0)));
    EXPECT_EQ(Effect.Pads()[1].Region(), (shared::TPadRegion{3, 10, 21, 15}));
    EXPECT_EQ(Effect.TriggerMapFileName(), "Wide.ini");

    const std::string maps = shared::GetGlobals().Directories.TriggerMapDir;
    ASSERT_TRUE(platform::ForceDirectories(maps));
    Effect.SaveTriggerMap(platform::JoinPath(maps, "Default.ini"));
    // Must be made after Default.ini is written, since a new instance takes its map from there.
    const TMasterEffect next;
    EXPECT_TRUE(next.TriggerMapMatches(Effect.CollectTriggerMap()));
}

TEST_F(KitLoading, ADescriptionCarriesSettingsAndRegionsEvenToLockedPads)
{
    const std::string maps = shared::GetGlobals().Directories.TriggerMapDir;
    ASSERT_TRUE(platform::ForceDirectories(maps));
    Effect.MutablePads()[0].SetRegion({2, 60, 61, 60});
    Effect.SaveTriggerMap(platform::JoinPath(maps, "Mine.ini"));
    Effect.SetPitchBendLink(pb6Tones);
    Effect.SetModWheelLink(mwVolume);
    kitfiles::TKestuData data;
    Effect.CollectKitData(data);

    TMasterEffect other;
    // The lock keeps a kit's samples off the pad, but not the region of a description.
    other.MutablePads()[0].SetIsLocked(true);
    other.ApplyKitData(data);
    EXPECT_EQ(other.Pads()[0].Region(), (shared::TPadRegion{2, 60, 61, 60}));
    EXPECT_TRUE(other.PitchBendLink() == pb6Tones && other.ModWheelLink() == mwVolume);
    // The name holds only as long as the map agrees with the file: one changed root note below
    // clears it.
    EXPECT_EQ(other.TriggerMapFileName(), "Mine.ini");

    data.TriggerMap.RootNote[5] = 0;
    other.ApplyKitData(data);
    EXPECT_EQ(other.TriggerMapFileName(), "");
}

TEST_F(KitLoading, ALoopIsSlicedOntoTheUnlockedPads)
{
    // Sixteen hits, each a little late and louder than the one before.
    constexpr int step = 6000;
    std::vector<float> loop(16 * step);
    // Hit 2 has a level of 0.2 + 0.05 * 2 = 0.3 and hit 15 one of 0.95. All but the first start
    // 700 frames late, so a slice cut at the even step would still be silent at the frame that
    // SteadyLevels reads.
    for (int hit = 0; hit < 16; ++hit)
        std::fill_n(loop.begin() + hit * step + (hit ? 700 : 0), 1000, 0.2f + 0.05f * static_cast<float>(hit));
    const std::string file = Folder.Write("Beat.wav", FloatWaveOf(loop));
    // Even with this on, the slices must keep the levels they have in the loop.
    shared::GetGlobals().Options.NormaliseSamples = true;

    for (const float hostRate : {44100.0f, 48000.0f}) {
        TMasterEffect effect({hostRate});
        effect.MutablePads()[1].SetIsLocked(true);
        effect.ImportLoop_AutoSlice(file);
        // The slice of a locked pad is dropped and not moved along: pad 2 plays hit 2 at 0.3, not
        // hit 1 at 0.25.
        EXPECT_THAT(SteadyLevels(effect, 37), AreLevels(0, 0));
        EXPECT_THAT(SteadyLevels(effect, 38), AreLevels(0.3f, 0.3f));
        EXPECT_THAT(SteadyLevels(effect, 51), AreLevels(0.95f, 0.95f));
        // Counted in frames of the file, so the end is about 5999 at either host rate.
        EXPECT_NEAR(effect.Pads()[2].LayerManager().GetSampleClass(0)->LoopEnd(), step - 1, 2);
        EXPECT_EQ(effect.Pads()[2].PadName(), "Slice 3");
        EXPECT_EQ(SampleFileOf(effect, 2), "Beat Slice03.wav");
        // The slices have names but no files of their own yet.
        EXPECT_TRUE(effect.OrphanedSamplesExist());
    }

    // A missing loop is reported through the error flag and not thrown.
    Effect.ImportLoop_AutoSlice(Folder / "gone.wav");
    EXPECT_TRUE(Effect.ErrorLoadingSample());
}

} // namespace
} // namespace kestu::instrument::kit_test
