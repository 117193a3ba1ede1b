/*
 * Tests what the editor asks of the instrument: loading, stepping through and saving samples,
 * rendering pads, previewing files and describing the host. Each test calls the effect directly
 * and then looks at its pads, its error state, the files written or the level heard. Files live in
 * the fixture's temporary folder, and the sample rate and options are set before the call that
 * uses them.
 */
#include "audio/AudioIO.h"
#include "instrument/InstrumentFixture.h"
#include "platform/headless/HeadlessWindowSystem.h"

namespace kestu::instrument {
namespace {

using namespace testing;
using SampleEditing = test::TInstrumentFixture;
using Rendering = test::TInstrumentFixture;
using Preview = test::TInstrumentFixture;
using PluginContext = test::TInstrumentFixture;

TEST_F(SampleEditing, FillsEightLayersAndNamesThePadAfterSixteenCharacters)
{
    std::vector<std::string> files(10, WriteSample("Trommelwirbel äöü.wav", 0.5f));
    // Eight layers are full before the missing tenth file has its turn, so it must not raise an
    // error.
    files.back() = Globals.Folder / "Missing.wav";
    const int updates = Host.DisplayUpdates;
    Effect.LoadSamples(0, files);

    EXPECT_THAT(LayerLevels(0), SizeIs(8));
    // The limit counts characters, not bytes: these 16 take 18 bytes in UTF-8.
    EXPECT_EQ(Effect.Pads()[0].PadName(), "Trommelwirbel äö");
    EXPECT_FALSE(Effect.ErrorLoadingSample());
    EXPECT_GT(Host.DisplayUpdates, updates);
}

TEST_F(SampleEditing, AFailedLoadOrReplacementIsReportedAndKeepsTheLayer)
{
    AddLayer(0, 0.25f);
    // An AIFF header with nothing behind it. The length is given because the text contains null
    // bytes, at which the string would otherwise end.
    const std::string broken = Globals.Folder.Write("Broken.aif", std::string("FORM\0\0\0\4AIFF", 12));
    const std::function<void()> attempts[] = {[&] { Effect.LoadSample(0, broken); },
                                              [&] { Effect.ReplaceSample(0, 0, broken); }};
    for (const auto& attempt : attempts) {
        attempt();
        EXPECT_TRUE(Effect.TakeErrorLoadingSample());
        EXPECT_EQ(Effect.ErrorSampleName(), broken);
        EXPECT_THAT(LayerLevels(0), ElementsAre(0.25f));
        EXPECT_EQ(Effect.Pads()[0].PadName(), "Sound 1");
    }
}

TEST_F(SampleEditing, StepsThroughTheAudioFilesOfAFolderAndRenamesUnlessTheUserHas)
{
    Effect.LoadSample(0, WriteSample("Drums/a.wav", 0.25f));
    Globals.Folder.Write("Drums/b.txt");
    Globals.Folder.Write("Drums/c.wav", "no sound");
    WriteSample("Drums/d.wav", 0.5f);
    Globals.Folder.Write("Drums/e.txt");

    // The first step passes over the text file and the unreadable c.wav to reach d.wav. The second
    // finds no audio file behind it and stays, without wrapping round to a.wav.
    for (int i = 0; i < 2; ++i) {
        Effect.LoadNextSample(0, 0);
        EXPECT_THAT(LayerLevels(0), ElementsAre(0.5f));
        EXPECT_EQ(Effect.Pads()[0].PadName(), "d");
    }
    Effect.RenamePad(0, "Mine");
    for (int i = 0; i < 2; ++i) {
        // A name given by the user survives the step back to a.wav, which is the first file, so
        // the second call stays there.
        Effect.LoadPrevSample(0, 0);
        EXPECT_THAT(LayerLevels(0), ElementsAre(0.25f));
        EXPECT_EQ(Effect.Pads()[0].PadName(), "Mine");
    }
    // Unreadable files met on the way are skipped without an error.
    EXPECT_FALSE(Effect.ErrorLoadingSample());
}

TEST_F(SampleEditing, SavingAnOrphanGivesItAFileAgain)
{
    platform::RemoveFile(AddLayer(0));
    // This layer still has its file, so only pad 0 makes the instrument report orphans.
    AddLayer(1);
    EXPECT_TRUE(Effect.OrphanedSamplesExist());

    const std::string file = Globals.Folder / "Saved.wav";
    // Pad 0 has no second layer, which gives false. A file that cannot be written throws instead,
    // and the layer remains an orphan.
    EXPECT_FALSE(Effect.SaveSample(0, 1, file));
    EXPECT_THROW(static_cast<void>(Effect.SaveSample(0, 0, Globals.Folder / "No folder/Saved.wav")),
                 std::runtime_error);
    EXPECT_TRUE(Effect.HasOrphanedSamples());

    EXPECT_TRUE(Effect.SaveSample(0, 0, file));
    EXPECT_EQ(Effect.Pads()[0].LayerManager().GetSampleName(0), "Saved.wav");
    EXPECT_FALSE(Effect.OrphanedSamplesExist());
}

TEST_F(Rendering, APadBecomesOneLayerOfItsFullHitThreeDecibelsUp)
{
    Effect.SetSampleRate(48000);
    AddLayer(0, 0.25f);
    AddLayer(0, 0.5f);
    engine::TDrumPad& pad = Effect.MutablePads()[0];
    pad.SetVolume(0.5f);
    // Velocity and timing variation must not affect the rendered level: the expected value has no
    // term for them.
    pad.SetVelToAmp(0.3f);
    pad.SetHumaniseVelocityAmount(1);
    pad.SetHumaniseTimeAmount(1);
    pad.SetCurOutput(3);
    // Normalising is switched on to show that the rendered layer is exempt from it; its level
    // would be lost otherwise.
    Options.NormaliseSamples = true;

    Effect.RenderPadToRam(0);
    Effect.SetSampleRate(44100);

    // The two layers add up to 0.75, and the volume of 0.5 is rendered in, with 3 dB on top: about
    // 0.375 in all. As the volume is now part of the sample, the pad's own goes back to 1.
    const float level = 0.75f * 0.5f * std::sqrt(0.5f) * std::pow(10.0f, 3.0f / 20);
    EXPECT_THAT(LayerLevels(0), ElementsAre(FloatNear(level, Tolerance)));
    EXPECT_THAT(pad.LayerManager().GetSampleClass(0)->SampleFrames(), AllOf(Ge(8000), Le(8000 + 600)));
    EXPECT_FALSE(pad.CurLayerPar()->IsNormalised);
    EXPECT_EQ(pad.Volume(), 1);
    EXPECT_EQ(pad.VelToAmp(), 0.3f);
    EXPECT_EQ(pad.CurOutput(), 3);
    EXPECT_EQ(pad.PadName(), "Sound 1");
    // The pad must respond to triggers again after the render.
    EXPECT_FALSE(pad.IgnoreTrigger());
    EXPECT_TRUE(Effect.OrphanedSamplesExist());
}

TEST_F(Rendering, GivesEachRenderItsOwnNameAndLeavesTheClipboardAlone)
{
    AddLayer(5, 0.125f);
    // The cut pad waits on the clipboard through all the renders and is pasted at the end to prove
    // that they do not use it.
    Effect.CutPad(5);
    for (const auto& [pad, name] : {std::pair{0, "Kick.wav"}, {1, "Kick 01.wav"}, {2, "Kick 02.wav"}}) {
        AddLayer(pad);
        Effect.RenamePad(pad, "Kick");
        Effect.RenderPadToRam(pad);
        EXPECT_EQ(Effect.Pads()[pad].LayerManager().GetSampleName(0), name);
    }
    // Writing a render to a file must spare the clipboard as well.
    Effect.SaveRenderToDisk(0, Globals.Folder / "Render.wav");

    Effect.PastePad(5);
    EXPECT_THAT(LayerLevels(5), ElementsAre(0.125f));
}

TEST_F(Rendering, ToAFileEitherLeavesThePadOrMakesTheFileItsSample)
{
    AddLayer(0, 0.25f);
    AddLayer(0, 0.5f);
    const std::string file = Globals.Folder / "Render.wav";

    Effect.SetSampleRate(48000);
    Effect.SaveRenderToDisk(0, file);
    Effect.SetSampleRate(44100);
    // The file has the rate that was set during the render, not the one set afterwards.
    EXPECT_EQ(audio::GetAudioFileInfo(file).SampleRate, 48000);
    EXPECT_THAT(LayerLevels(0), ElementsAre(0.25f, 0.5f));

    EXPECT_THROW(Effect.SaveRenderToDisk(0, Globals.Folder / "No folder/Render.wav"), std::runtime_error);
    // A failed write must not leave the pad deaf to triggers.
    EXPECT_FALSE(Effect.Pads()[0].IgnoreTrigger());

    // Writes over the file from before and puts it in place of both layers, so the pad has a file
    // and is no orphan.
    Effect.RenderPadToDisk(0, file);
    EXPECT_THAT(LayerLevels(0), SizeIs(1));
    EXPECT_EQ(Effect.Pads()[0].LayerManager().GetSampleClass(0)->Filename(), file);
    EXPECT_FALSE(Effect.OrphanedSamplesExist());
}

TEST_F(Rendering, APadWithoutSoundChangesAndWritesNothing)
{
    AddLayer(0);
    // A render plays a full hit, which this range up to 0.5 leaves out, so there is nothing to
    // hear or write.
    Effect.MutablePads()[0].LayerManager().SetVelocityRange(0, {0, 0.5f});
    const platform::TBytes before = Effect.GetChunk();
    const std::string file = Globals.Folder / "Render.wav";

    Effect.RenderPadToDisk(0, file);
    Effect.SaveRenderToDisk(0, file);
    EXPECT_EQ(Effect.GetChunk(), before);
    EXPECT_FALSE(platform::FileExists(file));
}

TEST_F(Preview, AnAudioFilePlaysAtThePreviewVolumeUntilSomethingStopsIt)
{
    const std::string file = WriteSample("Kick.wav", 0.5f);
    const std::function<void()> stops[] = {[&] { Effect.StopPreview(); }, [&] { Effect.Suspend(); },
                                           [&] { Effect.LoadSample(0, file); }};
    Options.PreviewVolume = 0.5f;
    for (const auto& stop : stops) {
        Effect.TriggerPreview(file);
        // The sample's 0.5 times the volume of 0.5 gives 0.25, and the root of two raises the
        // level heard to about 0.354.
        EXPECT_NEAR(Heard(), 0.25f * std::sqrt(2.0f), Tolerance);
        stop();
        // Runs 1000 frames before listening, so a stop need not be silent at once.
        Effect.ProcessAudioBlock({}, 1000);
        EXPECT_EQ(Heard(), 0);
    }
}

TEST_F(Preview, ACellIsReadOnceAndReplacesAllOfTheOneBefore)
{
    // Saves a pad as a cell file in the temporary folder and returns its path.
    const auto writeCell = [&](int pad, const char* name) {
        shared::TAutoFile cell;
        Effect.Pads()[pad].Save("KestuPadData", cell);
        cell.SaveToFile(Globals.Folder / name);
        return Globals.Folder / name;
    };
    AddLayer(0, 0.2f);
    AddLayer(0, 0.4f);
    AddLayer(1, 0.1f);

    const std::string first = writeCell(0, "First.PAD");
    Effect.TriggerPreview(first);
    // Both layers sound together: 0.2 and 0.4 make 0.6, times 0.75 is 0.45.
    EXPECT_NEAR(Heard(), 0.6f * 0.75f, Tolerance);
    platform::RemoveFile(first);
    Effect.TriggerPreview(first);
    // The file is gone, so the second hit comes from memory. It sounds on top of the first, which
    // doubles the level to 0.9.
    EXPECT_NEAR(Heard(), 2 * 0.6f * 0.75f, Tolerance);

    Effect.TriggerPreview(writeCell(1, "Second.pad"));
    // Just the 0.075 of the new cell is heard, so both hits of the old one have been stopped.
    EXPECT_NEAR(Heard(), 0.1f * 0.75f, Tolerance);
    // A file that is no cell silences the old preview too, rather than letting it play on.
    Effect.TriggerPreview(Globals.Folder.Write("Third.pad", "no cell"));
    EXPECT_EQ(Heard(), 0);
}

TEST_F(PluginContext, ReportsTheHostItsWindowsAndTheKit)
{
    platform::THeadlessWindowSystem desktop;
    // The editor's parent window. Its class name and title are what the host detection and the
    // report below can find by climbing from the editor.
    const auto frame = desktop.AddForeignWindow({platform::NoWindow, "Plugin", "Rack"});
    const auto editor = desktop.AddForeignWindow({frame, "Editor", ""});
    shared::GetGlobals().HostProperties.HostName = "Some Host";
    const std::string file = AddLayer(15);
    Effect.MutablePads()[15].LayerManager().SetLayerMode(shared::lmRoundRobin);

    std::vector<std::string> info;
    Effect.GetPluginContext(info, editor);
    // Pads are counted from 1 in the report, so index 15 appears as 16.
    EXPECT_THAT(info, IsSupersetOf<std::string>(
                          {"HostProductString: Some Host", "Window Text: \"Rack\"",
                           "Parent Window 5:", "Detected host: \"Podium\" (Found via checking window class names.)",
                           "Pad 16: Round Robin", "Sample Count: 1", file}));

    // The list is not emptied here first, so the check asks only that the new line is in it.
    Effect.GetPluginContext(info, platform::NoWindow);
    EXPECT_THAT(info, Contains("No editor window information available."));
}

} // namespace
} // namespace kestu::instrument
