/*
 * Saves kits and cells from one instrument, opens them again, usually in another, and checks that
 * sound, settings, layers and sample files come through. Source files are moved, overwritten or
 * deleted between the two steps, so a pass shows what the save itself holds or can still find.
 * Steady waves of different levels tell which frames a layer plays, since the levels of the layers
 * add up. Other tests make a save fail and check that the instrument and the samples folder are as
 * they were.
 */
#include "KitFixture.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "support/AllocationCounter.h"
#include "support/FailingRenames.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>

namespace kestu::instrument::kit_test {
namespace {

using namespace shared;

// The inherited instrument and temporary folder do the saving. The helpers here give a pad
// settings far from the defaults, so that a value lost on the way shows up in a comparison.
class KitSaving : public TKitFixture {
protected:
    // Writes a sine of 3000 frames with peaks near 0.4. Different steps give different pitches, so
    // two files with the same name still sound unlike each other. Returns the path of the file.
    std::string WriteTone(std::string_view name, float step) const
    {
        std::vector<float> frames(3000);
        for (std::size_t i = 0; i < frames.size(); ++i)
            frames[i] = 0.4f * std::sin(step * static_cast<float>(i));
        return Folder.Write(name, FloatWaveOf(frames));
    }

    /// Moves all that a cell holds off its default, no two numbers alike, but for what would make the sound random.
    void MakeOddSound(int index, const std::vector<std::string>& files)
    {
        // Loading comes first, because the layer settings below need the layers that it makes. The
        // loop further down covers as many layers as files were given.
        Effect.LoadSamples(index, files);
        engine::TDrumPad& pad = Effect.MutablePads()[index];
        pad.SetPadName("Ünusual");
        pad.SetCustomName(true);
        pad.SetFxType("Lp");
        pad.SetFxParOne(0.31f);
        pad.SetFxParTwo(0.32f);
        pad.SetVelToAmp(0.33f);
        pad.SetVelToFxParOne(0.34f);
        pad.SetVelToFxParTwo(0.35f);
        pad.SetVolume(1.36f);
        pad.SetPitch(-2.37f);
        pad.SetBalance(0.38f);
        pad.LayerManager().SetLayerMode(lmLayerLoose);
        pad.SetLayerIndex(1);
        for (int i = 0; i < pad.LayerManager().SampleCount(); ++i) {
            pad.LayerManager().SetVelocityRange(i, {0.11f, 0.92f});
            // The first layer gets one envelope type and later layers the other, so a pad with two
            // files covers both.
            MakeOddLayer(*pad.LayerManager().GetLayerData(i), i == 0 ? aeAHDR : aeADSR);
        }
    }

    static void MakeOddLayer(engine::TLayerData& layer, TAmpEnvType envelope)
    {
        // The loop lies inside the 3000 frames that WriteTone writes; a shorter sample would not
        // hold these points.
        layer.Sample.SetLoopStart(100);
        layer.Sample.SetLoopEnd(2500);
        engine::TLayerPar& par = layer.Parameters;
        float value = 0.125f;
        // Steps of 0.0625 give each number its own value, from 0.1875 for AmpAttack to 0.8125 for
        // SampleVolume. Two fields swapped on saving would therefore differ. The values are exact
        // in binary, so adding them up brings no rounding.
        for (auto* number : {&par.AmpAttack, &par.AmpHold, &par.AmpDecay, &par.AmpSustain, &par.AmpRelease, &par.L1,
                             &par.L2, &par.T1, &par.T2, &par.SamplePitch, &par.SampleVolume})
            *number = value += 0.0625f;
        for (auto* flag :
             {&par.AmpEnvIsOn, &par.PitchEnvIsOn, &par.IsSampleReversed, &par.PhaseFlip, &par.IsNormalised})
            *flag = true;
        par.AmpEnvType = envelope;
        par.SampleOffset = 0.01f;
        par.SetSamplePan(0.61f);
    }

    // Kept apart from MakeOddSound because it makes renders differ from one hit to the next. Call
    // it on a pad whose sound is not compared, or after the comparison.
    void Humanise(int index)
    {
        Effect.MutablePads()[index].SetHumaniseVelocityAmount(0.21f);
        Effect.MutablePads()[index].SetHumanisePitchAmount(0.22f);
        Effect.MutablePads()[index].SetHumaniseTimeAmount(0.23f);
    }

    /// Every setting as the pad itself saves it, which owes nothing to the kit description; not the files' paths.
    static std::vector<std::string> SettingsOf(const engine::TDrumPad& pad)
    {
        // Paths are left out because they change when a kit moves, and the FxModulePar entries are
        // skipped as well. What remains is compared as "name=value" text in saved order, so a
        // failure shows which setting differs.
        TAutoFile document;
        pad.Save("", document);
        std::vector<std::string> settings;
        for (const auto& item : document.ItemList())
            if (!item.Name.starts_with("LayersSampleFile") && !item.Name.starts_with("FxModulePar"))
                settings.push_back(item.Name + "=" + item.Data);
        return settings;
    }

    // Guards the comparisons of sound: two silent renders would be equal and prove nothing. One
    // frame above 0.01 is enough.
    static auto IsAudible() { return Contains(Gt(0.01f)); }

    // The second instrument, which opens what Effect has saved. It shares no pads with Effect, so
    // a match has to come from the file.
    TMasterEffect Other;
};

TEST_F(KitSaving, AKitSavedWithItsSamplesAndMovedSoundsTheSame)
{
    // Both files are called Hit.wav, so gathering them in one folder forces a new name on one of
    // them.
    const std::vector files = {WriteTone("Library/a/Hit.wav", 0.05f), WriteTone("Library/b/Hit.wav", 0.11f)};
    MakeOddSound(0, files);
    MakeOddSound(5, {files[1]});
    MakeOddSound(15, files);
    // Pad 15 may be humanised because the note rendered below is the one of pad 0. Its settings
    // are still compared at the end.
    Humanise(15);
    Effect.MutablePads()[15].SetIsMute(true);
    for (const int index : {0, 5}) {
        engine::TDrumPad& pad = Effect.MutablePads()[index];
        pad.SetIsSolo(true);
        pad.SetCut(3);
        pad.SetCutBy(4);
        pad.SetCurOutput(2);
        pad.SetPlayMode(pmAutoRelease);
        pad.SetVoiceMode(vmMono);
    }
    Effect.MutablePads()[0].SetPadLink(5);
    const auto sound = RenderHit(Effect, 36, 100);
    ASSERT_THAT(sound, IsAudible());

    Folder.MakeFolder("Here");
    Effect.SaveDrumKitPlusSamples(Folder / "Here/Funk é.dkt");
    EXPECT_EQ(Effect.DrumKitInfo(), (TDrumKitInfo{true, Folder / "Here/Funk é.dkt", "Funk é"}));
    // Pad 5 holds the file from Library/b, which got the numbered name because Hit.wav was taken
    // by the one from Library/a. The saving instrument itself now refers to the copy.
    EXPECT_EQ(SampleFileOf(Effect, 5), Folder / "Here/Funk é Samples/Hit 01.wav");
    // After both moves neither the original samples nor the copies are at the paths known when the
    // kit was saved. The kit can find its samples only by their place relative to itself.
    MoveFolder("Here", "There");
    MoveFolder("Library", "Gone");

    Other.LoadDrumKit(Folder / "There/Funk é.dkt");
    // The renders must match exactly, frame for frame. Comparing inside EXPECT_TRUE keeps a
    // failure from printing both buffers.
    EXPECT_TRUE(RenderHit(Other, 36, 100) == sound);
    for (int i = 0; i < PadCount; ++i)
        EXPECT_EQ(SettingsOf(Other.Pads()[i]), SettingsOf(Effect.Pads()[i])) << "pad " << i;
}

TEST_F(KitSaving, ACellSavedWithItsSamplesAndMovedSoundsTheSame)
{
    MakeOddSound(3, {WriteTone("Library/a/Hit.wav", 0.05f), WriteTone("Library/b/Hit.wav", 0.11f)});
    // A volume with many digits, whose sound is compared within a tolerance of 1e-4 below. It is
    // replaced by 1.25 before the settings are compared as text.
    Effect.MutablePads()[3].SetVolume(1.23456f);
    const auto sound = RenderHit(Effect, 39, 100);
    ASSERT_THAT(sound, IsAudible());
    Effect.ExportCellPlusSamples(Folder / "Here/Hit.pad", 3);
    // Unlike a kit saved with its samples, an exported cell leaves the instrument's layer on its
    // original file.
    EXPECT_EQ(SampleFileOf(Effect, 3), Folder / "Library/a/Hit.wav");
    MoveFolder("Here", "There");
    // The cell goes from pad 3 to pad 0, so note 39 in one instrument is compared with note 36 in
    // the other. This shows that a cell is not tied to the pad it came from.
    Other.ImportCell(Folder / "There/Hit.pad", 0);
    EXPECT_THAT(RenderHit(Other, 36, 100), Pointwise(FloatNear(1e-4f), sound));

    Effect.MutablePads()[3].SetVolume(1.25f);
    // Humanising waits until the sound has been compared, as it would make the two renders differ.
    Humanise(3);
    Effect.ExportCell(Folder / "Alone.cel", 3);
    Other.ImportCell(Folder / "Alone.cel", 1);
    EXPECT_EQ(SettingsOf(Other.Pads()[1]), SettingsOf(Effect.Pads()[3]));
    // A plain export, with no samples folder beside it, must not create one.
    EXPECT_FALSE(platform::DirectoryExists(Folder / "Alone Samples"));
}

TEST_F(KitSaving, SfzKeepsSamplesRangesVolumeAndPan)
{
    // The names hold spaces, accents, brackets and an upper-case extension, and one sample lies
    // outside the folder of the kit. The reference to each has to survive being written as text
    // and resolved again.
    const std::vector files = {WriteWave("My Drums/Très Fort (vel 127).wav", 0.5f),
                               WriteWave("Out/Été doux.WAV", 0.25f)};
    Effect.LoadSamples(0, files);
    engine::TLayerManager& layers = Effect.MutablePads()[0].LayerManager();
    // The two ranges meet at 80/127, a whole MIDI velocity, so they can be written as whole
    // numbers and read back equal.
    layers.SetVelocityRange(0, {80.0f / 127, 1.0f});
    layers.SetVelocityRange(1, {0.0f, 80.0f / 127});
    // SFZ gives volume in decibels. A gain of 1.7 is about 4.6 dB, and the gain of 0 set below has
    // no finite value in decibels, yet both must come back within 1e-6.
    layers.GetLayerPar(0)->SampleVolume = 1.7f;
    layers.GetLayerPar(0)->SetSamplePan(0.2f);
    layers.GetLayerPar(1)->SampleVolume = 0.0f;
    Effect.ExportDrumKit(Folder / "Out/a.dkt", kitfiles::dfKestu);
    Effect.ExportDrumKit(Folder / "Out/a.sfz", kitfiles::dfSFZ);
    EXPECT_THAT(FilesIn("Out"), SizeIs(2));

    Other.LoadDrumKit(Folder / "Out/a.sfz");
    const engine::TLayerManager& loaded = Other.Pads()[0].LayerManager();
    EXPECT_EQ(loaded.VelocityRanges(), layers.VelocityRanges());
    for (int i = 0; i < 2; ++i) {
        // Asks whether both paths lead to the same file, since the imported path may be spelled
        // differently from the one that was written.
        EXPECT_TRUE(platform::IsSameFile(SampleFileOf(Other, 0, i), files[i])) << files[i];
        EXPECT_NEAR(loaded.GetLayerPar(i)->SampleVolume, layers.GetLayerPar(i)->SampleVolume, 1e-6);
        EXPECT_NEAR(loaded.GetLayerPar(i)->SamplePan(), layers.GetLayerPar(i)->SamplePan(), 1e-6);
    }

    // An SFZ file refers to its samples by name, so a layer whose file is gone makes the export
    // refuse with a message.
    platform::RemoveFile(files[0]);
    EXPECT_THAT([&] { Effect.ExportDrumKit(Folder / "Out/a.sfz", kitfiles::dfSFZ); },
                RaisesMessage("Some samples have no file. Save the kit with its samples first."));
}

TEST_F(KitSaving, AnSfzExportReadsBackToTheRangesOfTheImportWithoutOverlaps)
{
    for (const char* name : {"soft.wav", "mid.wav", "loud.wav"})
        WriteWave(name, 0.5f);
    // Each case pairs the regions to import with the velocity lines expected in the export, in
    // file order. In the first, a lowest velocity of 1 is written as 0, while neighbours stay one
    // step apart: 40 ends one region and 41 starts the next, so no velocity falls in two.
    const struct {
        const char* Regions;
        std::vector<std::string> Written;
    } cases[] = {
        {"<region> sample=soft.wav lovel=1 hivel=40\n"
         "<region> sample=mid.wav lovel=41 hivel=90\n"
         "<region> sample=loud.wav lovel=91 hivel=127\n",
         {"lovel=0", "hivel=40", "lovel=41", "hivel=90", "lovel=91", "hivel=127"}},
        // Another player sounds only the loudest at 127, as the file that was imported does.
        {"<region> sample=soft.wav lovel=0 hivel=126\n"
         "<region> sample=loud.wav lovel=127 hivel=127\n",
         {"lovel=0", "hivel=126", "lovel=127", "hivel=127"}},
        {"<region> sample=soft.wav lovel=0 hivel=100\n"
         "<region> sample=mid.wav lovel=101 hivel=126\n"
         "<region> sample=loud.wav lovel=127 hivel=127\n",
         {"lovel=0", "hivel=100", "lovel=101", "hivel=126", "lovel=127", "hivel=127"}},
    };
    for (const auto& [regions, written] : cases) {
        Effect.LoadDrumKit(Folder.Write("Layers.sfz", std::string("<group>\n") + regions));
        const engine::TVelocityRanges imported = Effect.Pads()[0].LayerManager().VelocityRanges();
        Effect.ExportDrumKit(Folder / "Out.sfz", kitfiles::dfSFZ);

        std::vector<std::string> velocities;
        // Relies on the export putting each opcode on a line of its own; several on one line would
        // escape this filter.
        for (const std::string& line : platform::SplitLines(Folder.Read("Out.sfz")))
            if (line.starts_with("lovel=") || line.starts_with("hivel="))
                velocities.push_back(line);
        EXPECT_EQ(velocities, written) << regions;
        // The second import closes the circle: the exact text was checked above, and here the
        // ranges must equal those of the first import.
        Other.LoadDrumKit(Folder / "Out.sfz");
        EXPECT_EQ(Other.Pads()[0].LayerManager().VelocityRanges(), imported) << regions;
    }
}

TEST_F(KitSaving, AnSfzExportOfANameThatWouldReadBackAsAnotherFileIsRefused)
{
    const std::string kick = WriteWave("Kick.wav", 0.5f);
    // An SFZ sample name may hold spaces and ends where the next opcode starts. "Crash
    // lokey=1.wav" would thus read back as a sample "Crash" followed by a lokey opcode.
    for (const char* name : {"Crash lokey=1.wav", "Snare pan=L.wav"}) {
        TMasterEffect kit;
        // The layer with the bad name comes second, after one that is fine. The refusal must still
        // come before anything is written, which the check for Out.sfz shows.
        kit.LoadSamples(0, {kick, WriteWave(name, 0.5f)});
        EXPECT_THAT([&] { kit.ExportDrumKit(Folder / "Out.sfz", kitfiles::dfSFZ); },
                    RaisesMessage("The sample \"" + std::string(name) +
                                  "\" has a name that SFZ cannot hold. Rename its file first."));
        EXPECT_FALSE(platform::FileExists(Folder / "Out.sfz")) << name;
    }
}

TEST_F(KitSaving, ASimpleSaveEmbedsOnlyThePadsThatHaveLostAFile)
{
    // Pad 0 has one file that stays and one that is lost, and pad 1 has a file that is still there
    // at the time of the save.
    Effect.LoadSamples(0, {WriteWave("Kit/kept.wav", 0.5f), WriteWave("lost.wav", 0.25f)});
    Effect.LoadSample(1, WriteWave("edited.wav", 0.5f));
    Effect.MutablePads()[1].SetIsLocked(true);
    platform::RemoveFile(Folder / "lost.wav");
    Effect.SaveDrumKitSimple(Folder / "Kit/a.dkt");
    // Overwriting the file after the save tells the two ways of storing apart. Pad 1 later plays
    // 0.1, so it read its file; embedded frames would play 0.5.
    WriteWave("edited.wav", 0.1f);
    MoveFolder("Kit", "Moved");

    Other.LoadDrumKit(Folder / "Moved/a.dkt");
    // 0.5 from the kept sample plus 0.25 from the lost one, whose frames can come only from the
    // kit.
    EXPECT_THAT(SteadyLevels(Other, 36), AreLevels(0.75f, 0.75f));
    EXPECT_THAT(SteadyLevels(Other, 37), AreLevels(0.1f, 0.1f));
    EXPECT_EQ(SampleFileOf(Other, 0, 0), Folder / "Moved/kept.wav");
    // The embedded sample keeps a bare name with no folder, and counts as an orphan. The lock on
    // pad 1 is not carried over by the kit.
    EXPECT_EQ(SampleFileOf(Other, 0, 1), "lost.wav");
    EXPECT_TRUE(Other.OrphanedSamplesExist());
    EXPECT_FALSE(Other.Pads()[1].IsLocked());
}

TEST_F(KitSaving, AMissingSampleKeepsItsLayerInEveryFormAndSoundsOnceItsFileReturns)
{
    Effect.LoadSamples(0, {WriteWave("kept.wav", 0.5f), WriteWave("Drive/lost.wav", 0.25f)});
    engine::TLayerManager& layers = Effect.MutablePads()[0].LayerManager();
    layers.GetLayerPar(1)->SampleVolume = 0.5f;
    layers.SetVelocityRange(1, {0.5f, 1});
    // Taken while both files exist. Setting it again after the folder has moved produces the
    // missing layer, much as opening a project without its drive would.
    const platform::TBytes opened = Effect.GetChunk();
    MoveFolder("Drive", "Unmounted");
    ASSERT_TRUE(Effect.SetChunk(opened));
    ASSERT_TRUE(layers.GetLayerData(1)->IsMissing());

    platform::TBytes chunks[2];
    // Each form pairs a save with the matching way to open it. The saves run in this order, and
    // the order matters: the embedding option stays set from the second form on, and the last form
    // changes a file name in the pad.
    const struct {
        std::string_view Form;
        std::function<void()> Save;
        std::function<void(TMasterEffect&)> Open;
    } forms[] = {
        {"project", [&] { chunks[0] = Effect.GetChunk(); },
         [&](TMasterEffect& e) { EXPECT_TRUE(e.SetChunk(chunks[0])); }},
        {"project with samples",
         [&] {
             GetGlobals().Options.EmbedSamples = esAlways;
             chunks[1] = Effect.GetChunk();
         },
         [&](TMasterEffect& e) { EXPECT_TRUE(e.SetChunk(chunks[1])); }},
        {"kit", [&] { Effect.SaveDrumKitSimple(Folder / "a.dkt"); },
         [&](TMasterEffect& e) { e.LoadDrumKit(Folder / "a.dkt"); }},
        {"kit with samples", [&] { Effect.SaveDrumKitPlusSamples(Folder / "b.dkt"); },
         [&](TMasterEffect& e) { e.LoadDrumKit(Folder / "b.dkt"); }},
        {"cell", [&] { Effect.ExportCell(Folder / "a.pad", 0); },
         [&](TMasterEffect& e) { e.ImportCell(Folder / "a.pad", 0); }},
        {"cell with samples", [&] { Effect.ExportCellPlusSamples(Folder / "b.pad", 0); },
         [&](TMasterEffect& e) { e.ImportCell(Folder / "b.pad", 0); }},
        {"kit that embeds the pad",
         [&] {
             layers.GetSampleClass(0)->SetFilename(Folder / "rendered.wav"); // An orphan makes the pad embed.
             Effect.SaveDrumKitSimple(Folder / "c.dkt");
         },
         [&](TMasterEffect& e) { e.LoadDrumKit(Folder / "c.dkt"); }},
    };
    // All forms are saved while the file is away. It comes back before the first is opened, so a
    // form that had dropped the layer would lack its level.
    for (const auto& form : forms)
        form.Save();
    ASSERT_EQ(layers.SampleCount(), 2);

    MoveFolder("Unmounted", "Drive");
    for (const auto& form : forms) {
        TMasterEffect reopened;
        form.Open(reopened);
        // The first layer gives 0.5 and the returned one 0.25 at a volume of 0.5, so 0.5 + 0.125 =
        // 0.625. A lost layer would give 0.5, and a lost volume 0.75.
        EXPECT_THAT(SteadyLevels(reopened, 36), AreLevels(0.625f, 0.625f)) << form.Form;
        EXPECT_EQ(reopened.Pads()[0].LayerManager().VelocityRange(1).Min, 0.5f) << form.Form;
    }

    // The new sample takes over the settings of the missing layer: 0.5 + 1 at a volume of 0.5
    // makes 1. The layer count shows that it was replaced and not added.
    Effect.ReplaceSample(0, 1, WriteWave("other.wav", 1));
    EXPECT_THAT(SteadyLevels(Effect, 36), AreLevels(1, 1));
    EXPECT_EQ(layers.SampleCount(), 2);
}

TEST_F(KitSaving, FramesThatTheirFileNoLongerHoldsAreSavedAsThemselves)
{
    // The saves take the instrument as a parameter, because each round starts with a fresh one.
    const struct {
        std::string_view Form;
        std::function<void(TMasterEffect&)> Save;
        std::function<void(TMasterEffect&)> Open;
    } forms[] = {
        {"kit", [&](TMasterEffect& e) { e.SaveDrumKitSimple(Folder / "a.dkt"); },
         [&](TMasterEffect& e) { e.LoadDrumKit(Folder / "a.dkt"); }},
        {"kit with samples", [&](TMasterEffect& e) { e.SaveDrumKitPlusSamples(Folder / "b.dkt"); },
         [&](TMasterEffect& e) { e.LoadDrumKit(Folder / "b.dkt"); }},
        {"cell with samples", [&](TMasterEffect& e) { e.ExportCellPlusSamples(Folder / "c.pad", 0); },
         [&](TMasterEffect& e) { e.ImportCell(Folder / "c.pad", 0); }},
    };
    for (const auto& form : forms) {
        TMasterEffect edited;
        edited.LoadSample(0, WriteWave("Library/hit.wav", 0.5f));
        WriteWave("Library/hit.wav", 0.25f); // Edited elsewhere, after it was loaded.
        // These files already hold the name that a copy would take, with other frames. The level
        // heard on reopening tells what happened: 0.5 is the loaded sound, 0.25 the edited source
        // and 0.1 one of these files.
        WriteWave("b Samples/hit.wav", 0.1f);
        WriteWave("c Samples/hit.wav", 0.1f);
        form.Save(edited);

        TMasterEffect reopened;
        form.Open(reopened);
        EXPECT_THAT(SteadyLevels(reopened, 36), AreLevels(0.5f, 0.5f)) << form.Form;
        // Saved with its samples, the layer refers to a file that holds its frames.
        EXPECT_EQ(edited.Pads()[0].LayerManager().GetSampleClass(0)->IsOrphaned(), form.Form == "kit") << form.Form;
    }
}

TEST_F(KitSaving, APlainCellNeverNamesAFileThatHoldsAnotherSound)
{
    Effect.LoadSample(0, WriteWave("kick.wav", 0.1f));
    // Embeds the frames, so that the project can bring back the old sound after its file has
    // changed.
    GetGlobals().Options.EmbedSamples = esAlways;
    const platform::TBytes project = Effect.GetChunk();
    WriteWave("kick.wav", 0.9f); // Recorded over, after the project was saved.
    ASSERT_TRUE(Other.SetChunk(project));
    ASSERT_THAT(SteadyLevels(Other, 36), AreLevels(0.1f, 0.1f));
    // Three ways for a layer to lack a matching file: pad 0 has frames that differ from its file,
    // pad 1 has lost its file, and pad 2 has been rendered in memory.
    Other.LoadSample(1, WriteWave("gone.wav", 0.5f));
    platform::RemoveFile(Folder / "gone.wav");
    Other.LoadSample(2, WriteWave("hat.wav", 0.5f));
    Other.RenderPadToRam(2);

    for (const int pad : {0, 1, 2}) {
        EXPECT_THAT([&] { Other.ExportCell(Folder / "Cell.pad", pad); },
                    RaisesMessage("Some samples have no file. Export the cell with its samples first."))
            << pad;
        // The refusal must come before the cell is written, so no cell is left that would open
        // with another sound.
        EXPECT_FALSE(platform::FileExists(Folder / "Cell.pad")) << pad;
    }

    // Beside its samples folder, a plain export gathers the samples, which keeps their own frames.
    Folder.MakeFolder("Cell Samples");
    Other.ExportCell(Folder / "Cell.pad", 0);
    TMasterEffect reopened;
    reopened.ImportCell(Folder / "Cell.pad", 0);
    EXPECT_THAT(SteadyLevels(reopened, 36), AreLevels(0.1f, 0.1f));
}

TEST_F(KitSaving, SamplesThatExistOnlyInMemoryGetFiles)
{
    Effect.LoadSamples(2, {WriteWave("a.wav", 0.5f), WriteWave("b.wav", 0.25f)});
    // Gives both layers frames without a usable file: one names a file that is not there, the
    // other has neither path nor name.
    Effect.Pads()[2].LayerManager().GetSampleClass(0)->SetFilename(Folder / "Gone/a.aif");
    Effect.Pads()[2].LayerManager().GetSampleClass(1)->SetFilename("");
    Effect.MutablePads()[2].LayerManager().SetSampleName(1, "");
    Effect.ExportCellPlusSamples(Folder / "Hit.pad", 2);

    // The first keeps its name but is written as a WAV file. The nameless one is called after its
    // pad and layer, counted from one: pad index 2 and layer index 1 give Sample_3_2.wav.
    EXPECT_THAT(FilesIn("Hit Samples"), ElementsAre("a.wav", "Sample_3_2.wav"));
    EXPECT_FALSE(Effect.OrphanedSamplesExist());
    Other.ImportCell(Folder / "Hit.pad", 0);
    EXPECT_THAT(SteadyLevels(Other, 36), AreLevels(0.75f, 0.75f));
}

TEST_F(KitSaving, AnOrphanKeepsItsSoundWhenAnotherLayerTakesItsName)
{
    // The second sample comes from the very folder that the export will fill, and its file is then
    // deleted. Its old name is free there when the export wants to copy the first a.wav.
    Effect.LoadSamples(0, {WriteWave("Library/a.wav", 0.5f), WriteWave("Hit Samples/a.wav", 0.25f)});
    platform::RemoveFile(Folder / "Hit Samples/a.wav");
    Effect.ExportCellPlusSamples(Folder / "Hit.pad", 0);

    EXPECT_EQ(SampleFileOf(Effect, 0, 1), Folder / "Hit Samples/a 01.wav");
    Other.ImportCell(Folder / "Hit.pad", 0);
    // 0.5 + 0.25 shows that each layer kept its own frames. If both had ended up on the first
    // file, the level would be 1.
    EXPECT_THAT(SteadyLevels(Other, 36), AreLevels(0.75f, 0.75f));
}

TEST_F(KitSaving, AKitAndACellShareTheirFolderWithoutLoss)
{
    Effect.LoadSample(0, WriteWave("kick.wav", 0.5f));
    // Funk.dkt and Funk.pad both use the folder "Funk Samples", so neither may treat what it finds
    // there as its own.
    Effect.SaveDrumKitPlusSamples(Folder / "Funk.dkt");
    Effect.ResetParameters();
    Effect.LoadSample(0, WriteWave("snare.wav", 0.25f));
    // These files are in use outside the cell about to be exported: one on another pad, one in
    // another instrument. A third is used by nobody.
    Effect.LoadSample(1, WriteWave("Funk Samples/on another pad.wav", 0.1f));
    Other.LoadSample(0, WriteWave("Funk Samples/in another instance.wav", 0.1f));
    WriteWave("Funk Samples/unused.wav", 0.1f);

    // Though this is a plain export, it adds snare.wav, because the samples folder beside the cell
    // exists already.
    Effect.ExportCell(Folder / "Funk.pad", 0);
    EXPECT_THAT(FilesIn("Funk Samples"),
                ElementsAre("in another instance.wav", "kick.wav", "on another pad.wav", "snare.wav", "unused.wav"));

    // With both instruments emptied, no open pad refers to these files any more. Saving an empty
    // kit over the old one must still leave them.
    Effect.ResetParameters();
    Other.ResetParameters();
    Effect.SaveDrumKitPlusSamples(Folder / "Funk.dkt");
    EXPECT_THAT(FilesIn("Funk Samples"),
                ElementsAre("in another instance.wav", "kick.wav", "on another pad.wav", "snare.wav", "unused.wav"));
}

TEST_F(KitSaving, CopiesThatTheKitNoLongerUsesStay)
{
    Folder.Write("Kits/Funk Samples/Mine.wav");
    Effect.LoadSample(0, WriteWave("a.wav", 0.5f));
    Effect.LoadSample(1, WriteWave("b.wav", 0.25f));
    // The samples folder already exists because of Mine.wav, so this plain export copies a.wav
    // into it. The kit saved next finds that copy and makes no second one.
    Effect.ExportCell(Folder / "Kits/Funk.cel", 0);
    Effect.SaveDrumKitPlusSamples(Folder / "Kits/Funk.dkt");
    EXPECT_THAT(FilesIn("Kits/Funk Samples"), UnorderedElementsAre("Mine.wav", "a.wav", "b.wav"));

    // Now the kit no longer uses b.wav, but the copy stays, as another kit or cell may name it.
    Effect.ResetPad(1);
    Effect.SaveDrumKitPlusSamples(Folder / "Kits/Funk.dkt");
    EXPECT_THAT(FilesIn("Kits/Funk Samples"), UnorderedElementsAre("Mine.wav", "a.wav", "b.wav"));
}

TEST_F(KitSaving, NoSaveDeletesTheUsersOwnFilesInTheSamplesFolder)
{
    using TSave = std::function<void(TMasterEffect&)>;
    // The Folder member belongs to this struct alone; inside the lambdas, Folder is still the
    // temporary folder of the fixture.
    const struct {
        std::string_view Folder;
        TSave First, Again;
    } saves[] = {
        {"Funk Samples", [&](TMasterEffect& e) { e.SaveDrumKitSimple(Folder / "Funk.dkt"); },
         [&](TMasterEffect& e) { e.SaveDrumKitPlusSamples(Folder / "Funk.dkt"); }},
        {"Tom Samples", [&](TMasterEffect& e) { e.ExportCell(Folder / "Tom.pad", 0); },
         [&](TMasterEffect& e) { e.ExportCell(Folder / "Tom.pad", 0); }},
    };
    for (const auto& save : saves) {
        // The user's own recordings, which the kit or cell beside the folder names.
        const std::string folder(save.Folder);
        TMasterEffect mine;
        mine.LoadSamples(0, {WriteWave(folder + "/kick.wav", 0.5f), WriteWave(folder + "/snare.wav", 0.25f)});
        save.First(mine);
        // Between the two saves snare.wav drops out of use. The second save could take it for a
        // leftover copy, as it sits in the samples folder and the earlier save named it.
        mine.DeleteSample(0, 1);
        save.Again(mine);
        EXPECT_THAT(FilesIn(folder), ElementsAre("kick.wav", "snare.wav")) << folder;
    }

    // Where Kestu's copy "Snare.wav" was, the user has put a "snare.wav" of their own.
    Effect.LoadSamples(0, {WriteWave("Library/Kick.wav", 0.5f), WriteWave("Library/Snare.wav", 0.25f)});
    Effect.SaveDrumKitPlusSamples(Folder / "S.dkt");
    // Deleting first matters where file names ignore case: writing over Snare.wav there would keep
    // its old spelling, and the final check looks for the lower-case name.
    platform::RemoveFile(Folder / "S Samples/Snare.wav");
    WriteWave("S Samples/snare.wav", 0.1f);
    Effect.DeleteSample(0, 1);
    Effect.SaveDrumKitPlusSamples(Folder / "S.dkt");
    EXPECT_THAT(FilesIn("S Samples"), ElementsAre("Kick.wav", "snare.wav"));
}

TEST_F(KitSaving, AVariantThatNamesTheCopiesOpensWholeAfterTheKitIsSavedAgain)
{
    Effect.LoadSamples(0, {WriteWave("Library/a.wav", 0.5f), WriteWave("Library/b.wav", 0.25f)});
    Effect.SaveDrumKitPlusSamples(Folder / "K.dkt");
    Other.LoadDrumKit(Folder / "K.dkt");
    Other.MutablePads()[0].SetVolume(0.5f);
    // The variant is saved without samples of its own, so it refers to the copies in the folder of
    // the other kit.
    Other.SaveDrumKitSimple(Folder.MakeFolder("Variants") + "/K soft.dkt");
    // Frees the copies from this instrument, so that an open pad is not what keeps them in place.
    Other.ResetParameters();

    Effect.ResetParameters();
    Effect.LoadSample(0, WriteWave("Library/c.wav", 0.1f));
    Effect.SaveDrumKitPlusSamples(Folder / "K.dkt");
    // Without the originals, the variant can open whole only from the copies in "K Samples".
    MoveFolder("Library", "Gone");

    TMasterEffect variant;
    variant.LoadDrumKit(Folder / "Variants/K soft.dkt");
    const engine::TLayerManager& layers = variant.Pads()[0].LayerManager();
    ASSERT_EQ(layers.SampleCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(layers.GetLayerData(i)->IsMissing()) << i;
    EXPECT_THAT(FilesIn("K Samples"), ElementsAre("a.wav", "b.wav", "c.wav"));
}

TEST_F(KitSaving, AFailedSaveDeletesNothingAndLeavesTheInstrumentAsItWas)
{
    Effect.LoadSample(0, WriteWave("kick.wav", 0.5f));
    const platform::TBytes before = Effect.GetChunk();

    // A plain file with the name of the samples folder, so the folder cannot be made.
    Folder.Write("Blocked Samples");
    EXPECT_THAT([&] { Effect.SaveDrumKitPlusSamples(Folder / "Blocked.dkt"); },
                RaisesMessage("Unable to create directory for samples."));

    WriteWave("Funk Samples/old.wav", 0.1f);
    // MakeFolder runs before the save and puts a folder where the kit file should go, so writing
    // the kit fails after its samples folder has come into play. No copy of kick.wav may remain
    // beside old.wav.
    EXPECT_THROW(Effect.SaveDrumKitPlusSamples(Folder.MakeFolder("Funk.dkt")), std::runtime_error);
    EXPECT_THROW(Effect.ExportCellPlusSamples(Folder.MakeFolder("Funk.pad"), 0), std::runtime_error);
    EXPECT_THAT(FilesIn("Funk Samples"), ElementsAre("old.wav"));
    EXPECT_THROW(Effect.SaveDrumKitPlusSamples(Folder.MakeFolder("New/Kits/New.dkt")), std::runtime_error);
    // Here the samples folder did not exist before, so the failed save must not leave one behind.
    EXPECT_FALSE(platform::DirectoryExists(Folder / "New/Kits/New Samples"));
    // Comparing whole chunks covers the saved state of the instrument at once, after all the
    // failures above.
    EXPECT_TRUE(Effect.GetChunk() == before);
}

TEST_F(KitSaving, ACopyNeverReplacesALinkWhoseTargetIsGone)
{
    // As when the samples folder links to a drive that is not there now.
    Folder.MakeFolder("K Samples");
    const std::string link = Folder / "K Samples/b.wav";
    std::error_code error;
    // A link may be created without its target. Some systems or accounts do not allow links at
    // all, hence the error code and the skip.
    std::filesystem::create_symlink(Folder / "Unmounted/b.wav", link, error);
    if (error)
        GTEST_SKIP() << "this system lets no test make a link";
    Effect.LoadSample(0, WriteWave("Library/b.wav", 0.5f));
    // An existence test that follows links reports the name of a dangling link as free. The copy
    // must take the next name, so that the link still leads to its target once the drive is back.
    Effect.SaveDrumKitPlusSamples(Folder / "K.dkt");
    EXPECT_EQ(platform::ReadShortcutTarget(link), Folder / "Unmounted/b.wav");
    EXPECT_EQ(SampleFileOf(Effect, 0), Folder / "K Samples/b 01.wav");
}

TEST_F(KitSaving, ASampleWhoseNameHoldsABackslashOpensAgainFromAKitAndAState)
{
    // Elsewhere a backslash is an ordinary character in a name. Reading it as a separator would
    // turn this sample into a file "2.wav" in a folder "Snare".
    if (platform::PathSeparator == '\\')
        GTEST_SKIP() << "no name holds a backslash on this system";
    const std::string sample = Folder.MakeFolder("Kits") + "/Snare\\2.wav";
    platform::SaveFile(sample, SteadyWave(0.5f));
    Effect.LoadSample(0, sample);
    Effect.SaveDrumKitSimple(Folder / "Kits/K.dkt");

    TMasterEffect fromState;
    Other.LoadDrumKit(Folder / "Kits/K.dkt");
    ASSERT_TRUE(fromState.SetChunk(Effect.GetChunk()));
    // The kit and the state store the path by separate routes, so both are checked for the exact
    // path and for a sample that really loaded.
    for (const TMasterEffect* opened : {&Other, &fromState}) {
        EXPECT_EQ(SampleFileOf(*opened, 0), sample);
        EXPECT_TRUE(opened->Pads()[0].LayerManager().GetSampleClass(0)->IsValid());
    }
}

/// Every layer's file name, pad after pad.
std::vector<std::string> LayerFiles(const TMasterEffect& effect)
{
    std::vector<std::string> files;
    for (const engine::TDrumPad& pad : effect.Pads())
        for (int i = 0; i < pad.LayerManager().SampleCount(); ++i)
            files.push_back(pad.LayerManager().GetSampleClass(i)->Filename());
    return files;
}

TEST_F(KitSaving, ASaveWithSamplesThatFailsAtAnyPointLeavesEveryLayerOnItsFile)
{
    // Most steps write a file and flush it to the disk, which a folder in memory does at once where there is one.
    std::optional<test::TTempFolder> inMemory;
    if (platform::DirectoryExists("/dev/shm")) {
        // The variable is needed only while the folder is being made and ends with this block; the
        // folder itself lives until the end of the test.
        const TScopedEnvironment temporary("TEMP", "/dev/shm");
        inMemory.emplace();
    }
    // From here on the test uses this folder and its own filesIn, as the fixture's Folder may be a
    // different place.
    const test::TTempFolder& folder = inMemory ? *inMemory : Folder;
    const auto filesIn = [&](std::string_view name) { return shared::ListFiles(folder / name, "*"); };

    // The folder has a copy of one sample already, which the kit takes, and a file of the user's own.
    folder.Write("Kits/K Samples/Mine.wav");
    Effect.LoadSample(0, folder.Write("Library/n.wav", SteadyWave(0.5f)));
    folder.Write("Kits/K Samples/n.wav", SteadyWave(0.5f));
    // A second LoadSample on the same pad adds a layer, so the pad now has n.wav and the sample
    // whose file is deleted next.
    Effect.LoadSample(0, folder.Write("Library/gone.wav", SteadyWave(0.1f)));
    platform::RemoveFile(folder / "Library/gone.wav"); // Its frames are held in memory alone.
    // The expected state after every failed save: the first path still has a file and the second
    // has none.
    const std::vector<std::string> files = LayerFiles(Effect);
    const std::string kit = folder / "Kits/K.dkt";
    const std::string cell = folder / "Kits/K.pad";
    const auto copy = [&](std::string_view name) { return folder / ("Kits/K Samples/" + std::string(name)); };
    const struct {
        const char* Name;
        std::function<void()> Save;
        std::string File;
        std::vector<std::string> Afterwards; ///< The layers' files once it has succeeded.
    } saves[] = {
        {"kit", [&] { Effect.SaveDrumKitPlusSamples(kit); }, kit, {copy("n.wav"), copy("gone.wav")}},
        // A cell leaves the layers on their files, but for the one that had none.
        {"cell", [&] { Effect.ExportCellPlusSamples(cell, 0); }, cell, {files[0], copy("gone.wav")}},
    };
    /// Whether the save raised, and whether the fault struck at all.
    using TFault = std::function<std::pair<bool, bool>(std::size_t, const std::function<void()>&)>;
    const TFault atAllocation = [](std::size_t k, const std::function<void()>& save) {
        // The fault is limited to this function, so the checks that follow can allocate freely. An
        // exception of another type is not caught and fails the test.
        const test::TFailingAllocations failing(k, true);
        try {
            save();
        } catch (const ENotEnoughMemory&) {
            return std::pair(true, true);
        }
        return std::pair(false, failing.Failed());
    };
    const TFault atWrite = [](std::size_t n, const std::function<void()>& save) {
        const test::TFailingRename failing(n);
        try {
            save();
        } catch (const std::runtime_error&) {
            return std::pair(true, true);
        }
        return std::pair(false, failing.Failed());
    };
    const std::pair<const char*, const TFault*> faults[] = {{"memory", &atAllocation}, {"disk", &atWrite}};

    const platform::TBytes before = Effect.GetChunk();
    const TDrumKitInfo info = Effect.DrumKitInfo();
    for (const auto& [faultName, fault] : faults) {
        // Skips the disk faults where renames cannot be made to fail, since the loop below would
        // then test nothing.
        if (fault == &atWrite && !test::TFailingRename::Works())
            continue;
        for (const auto& save : saves) {
            // Moves the fault one step later each round, with no need to know how many steps a
            // save takes. The loop ends at the first round in which the save finishes and the
            // fault never struck.
            for (std::size_t k = 0;; ++k) {
                SCOPED_TRACE(std::string(faultName) + ", " + save.Name + ", " + std::to_string(k));
                const auto [raised, struck] = (*fault)(k, save.Save);
                if (raised) {
                    // Nothing is restored after a failure, as the next round relies on the save
                    // having undone its own work. The asserts stop the test at the first trace
                    // left behind.
                    ASSERT_EQ(LayerFiles(Effect), files);
                    ASSERT_EQ(Effect.DrumKitInfo(), info);
                    ASSERT_THAT(filesIn("Kits/K Samples"), UnorderedElementsAre("Mine.wav", "n.wav"));
                    ASSERT_FALSE(platform::FileExists(save.File));
                    continue;
                }
                // The save succeeded, with or without a fault on the way, so its full result must
                // be there: the layers, their files and the kit or cell.
                ASSERT_EQ(LayerFiles(Effect), save.Afterwards);
                for (const std::string& file : save.Afterwards)
                    ASSERT_TRUE(platform::FileExists(file)) << file;
                ASSERT_TRUE(platform::FileExists(save.File));
                if (!struck)
                    break;
                // Back to the state before, to fail it again a step later.
                platform::RemoveFile(save.File);
                // Only gone.wav is removed, since n.wav was in the folder from the start. A
                // leftover copy would break the folder check of the next round.
                platform::RemoveFile(copy("gone.wav"));
                ASSERT_TRUE(Effect.SetChunk(before));
            }
            EXPECT_FALSE(Effect.OrphanedSamplesExist()) << save.Name;
            platform::RemoveFile(save.File);
            platform::RemoveFile(copy("gone.wav"));
            // Puts the layers back on their first files and restores the kit info, both of which
            // the next save is checked against.
            ASSERT_TRUE(Effect.SetChunk(before));
        }
    }
}

} // namespace
} // namespace kestu::instrument::kit_test
