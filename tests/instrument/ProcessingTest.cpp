/*
 * Drives a TMasterEffect with MIDI messages, audio blocks and requests, then checks what is heard,
 * what the host is told and what a save holds. Samples hold a constant level, so an expected mix
 * is a plain sum of levels. The effect starts suspended, where a load lands at once; after Resume
 * it waits until a block's end, a suspend, a save or a late poll carries it out. Many tests
 * therefore look at the state twice, before and after that moment. Host name and options are
 * globals, so tests set them before the step that depends on them.
 */
#include "instrument/InstrumentFixture.h"
#include "support/AllocationCounter.h"

#include <chrono>
#include <thread>

namespace kestu::instrument {
namespace {

using namespace testing;

class Processing : public test::TInstrumentFixture {
protected:
    // The number of levels is also the number of channels passed to the effect, so a short list
    // stands for a host with few channels. Untouched at a position demands that the effect left
    // that channel unwritten, whereas 0 demands silence that was written.
    void ExpectOutputs(const std::vector<float>& levels)
    {
        EXPECT_THAT(Outputs(Effect, levels.size()), Pointwise(FloatNear(Tolerance), levels));
    }

    // The name sits in the globals that instances share, and it decides how an output change is
    // negotiated with the host. It has to be set before the change that a test checks.
    static void SetHostName(const char* name) { shared::GetGlobals().HostProperties.HostName = name; }

    /// A state in which pad 0 plays one file, under the name of that file, with `outputs` channels.
    static platform::TBytes StateWith(const std::string& file, int outputs = 2)
    {
        shared::TAutoFile af;
        af.AddBoolean("DrumKitInfoLoaded", false);
        af.AddString("Pad0LayersSampleFile0", file);
        // The name follows from the file, so Restored.wav is stored with the pad name Restored,
        // which a test can expect after the restore.
        af.AddString("Pad0PadName", PadNameFromFile(file));
        af.AddInteger("NumOutputs", outputs);
        platform::TBytes chunk;
        af.SaveToMemoryStream(chunk);
        return chunk;
    }

    // Reads the layers that are in force. A request that still waits does not show here, which
    // lets a test tell the state before a swap from the state after it.
    std::vector<std::string> LayerFiles(int pad) const
    {
        std::vector<std::string> files;
        for (int layer = 0; layer < Effect.Pads()[pad].LayerManager().SampleCount(); ++layer)
            files.push_back(Effect.Pads()[pad].LayerManager().GetSampleClass(layer)->Filename());
        return files;
    }
};

TEST_F(Processing, MixesEachPadIntoItsPairOrTheLastOneThatExists)
{
    // Pair 6 lies beyond each layout used below, so pad 2 is the one that shows the fallback.
    const struct {
        int Pair;
        float Level;
    } pads[] = {{0, 0.1f}, {1, 0.2f}, {6, 0.4f}};
    for (int i = 0; i < 3; ++i) {
        AddLayer(i, pads[i].Level);
        Effect.MutablePads()[i].SetCurOutput(pads[i].Pair);
        Hit(i);
    }
    // Two channels make a single pair, which takes 0.1 + 0.2 + 0.4 = 0.7. The two surplus channels
    // must stay as they were.
    ExpectOutputs({0.7f, 0.7f, Untouched, Untouched});

    // Eight channels make pairs 0 to 3, so pad 2 falls back from pair 6 to pair 3, channels 6 and
    // 7. No pad plays on pair 2, yet it must be written with zeros. When only four channels are
    // passed, pair 1 is the last and sums 0.2 + 0.4 = 0.6.
    Effect.ChangeNumOutputs(8);
    ExpectOutputs({0.1f, 0.1f, 0.2f, 0.2f, 0, 0, 0.4f, 0.4f, Untouched, Untouched});
    // A host that has not caught up with the change.
    ExpectOutputs({0.1f, 0.1f, 0.6f, 0.6f});
}

TEST_F(Processing, PlaysOnThroughMissingChannelsAndBlocksOfAnyLength)
{
    AddLayer(0, 0.5f);
    // The announced size is far below the 3000 frames passed later, and 3000 is 187 times 16 with
    // 8 left over. The result may depend neither on the announced size nor on a whole number of
    // such blocks.
    Effect.SetBlockSize(16);
    Hit(0);

    std::vector<float> right(3000, Untouched);
    // A null entry stands for a channel that the host did not connect. Its neighbour must still be
    // filled to the last frame.
    float* const outs[] = {nullptr, right.data()};
    Effect.ProcessAudioBlock(outs, 0);
    EXPECT_EQ(right.front(), Untouched);
    Effect.ProcessAudioBlock(outs, 3000);
    EXPECT_THAT(right, Each(FloatNear(0.5f * std::sqrt(0.5f), Tolerance)));

    // Without any channel the voice still has to move on, so these 6000 frames carry it past the
    // end of its sample and the pad goes idle.
    Effect.ProcessAudioBlock({}, 6000);
    EXPECT_FALSE(Effect.Pads()[0].Active());
}

TEST_F(Processing, NotesStartAtTheirVelocityAndEndByEitherMessage)
{
    AddLayer(0, 1);
    Effect.MutablePads()[0].SetPlayMode(shared::pmNoteOn);
    // A note-on with velocity 0 counts as a note-off in MIDI, so both endings must silence the
    // pad. Each round hits the pad anew because the one before ended it.
    for (const int ending : {msNoteOff, msNoteOn}) {
        Hit(0, 64);
        EXPECT_NEAR(Heard(), 64.0f / 127, Tolerance);
        // The low four bits of a MIDI status byte hold the channel, so adding 5 sends the ending
        // on channel index 5. Note 36 is the one that pad 0 answers to.
        Midi(ending + 5, 36, 0);
        EXPECT_EQ(Heard(), 0);
    }
}

TEST_F(Processing, PanicMessagesAndAStoppedTransportSilenceThePadsButNotThePreview)
{
    AddLayer(0, 0.5f);
    Effect.MutablePreviewPad().ResetParameters();
    ASSERT_TRUE(Effect.MutablePreviewPad().LayerManager().LoadSample(WriteSample("Preview.wav", 0.25f)));
    // The preview is triggered once and has to sound through all three rounds. It adds 0.25 to the
    // pad's 0.5, so 0.75 is heard before a panic and 0.25 after it.
    Effect.MutablePreviewPad().Trigger(1, 0, false);

    // In MIDI, controller 120 is All Sound Off and 123 is All Notes Off. The third way is a
    // transport that stops.
    const std::function<void()> panics[] = {[&] { Midi(msController, 120, 0); }, [&] { Midi(msController, 123, 0); },
                                            [&] { Effect.SetPlayState(psHostStopped); }};
    for (const auto& panic : panics) {
        Hit(0);
        // Set anew in each round, so that the last panic finds a transport that plays and can
        // stop.
        Effect.SetPlayState(psHostPlaying);
        EXPECT_NEAR(Heard(), 0.75f, Tolerance);
        panic();
        EXPECT_NEAR(Heard(), 0.25f, Tolerance);
    }
}

TEST_F(Processing, PitchBendReachesEveryPadByItsLink)
{
    // Low and High are the two 7-bit halves of the bend, High times 128 plus Low, from 0 to 16383.
    // With a range of 12 the pitch is 24 * value / 16383 - 12, so the centre 64 * 128 = 8192 gives
    // about 0.0007 rather than exactly 0. The tolerance below is fine enough to tell the two
    // apart.
    const struct {
        TPitchBendLink Link;
        int Low, High;
        float Semitones;
    } cases[] = {{pb12Tones, 127, 127, 12},
                 {pb6Tones, 0, 0, -6},
                 {pb12Tones, 0, 64, 24 * 8192.0f / 16383 - 12},
                 {pbIgnore, 127, 127, 0}};
    for (const auto& bend : cases) {
        Effect.SetPitchBendLink(bend.Link);
        Midi(msPitchBend, bend.Low, bend.High);
        // Pad 15 is the last one, so a bend that reaches it was not handed to the first pad alone.
        EXPECT_NEAR(Effect.Pads()[15].GlobalPitch(), bend.Semitones, 1e-5f);
    }
}

TEST_F(Processing, TheWheelSetsTheVolumeOrElseCanBeLearnt)
{
    AddLayer(0, 1);
    Hit(0);
    // Learning is armed before either wheel message. While the wheel is linked to the volume its
    // message must not use up the learning, or the second half would find nothing armed.
    Effect.MidiManager().SetLastPar(0, pnPadPitch);
    Effect.MidiManager().SetMidiLearnSingle(true);

    Effect.SetModWheelLink(mwVolume);
    Midi(msController, 1, 32);
    EXPECT_NEAR(Heard(), 32.0f / 127, Tolerance);
    EXPECT_EQ(Effect.MidiManager().HasParBeenAutomated(pnPadPitch), NoController);

    // Once the link is ignored, the wheel at 0 no longer mutes the pad, and its controller number
    // 1 is bound to the parameter that was touched last.
    Effect.SetModWheelLink(mwIgnore);
    Midi(msController, 1, 0);
    EXPECT_NEAR(Heard(), 1, Tolerance);
    EXPECT_EQ(Effect.MidiManager().HasParBeenAutomated(pnPadPitch), 1);
}

TEST_F(Processing, AWheelOrBendThatBecomesIgnoredLetsGoOfThePadsAtOnce)
{
    // A second instance supplies a project state and a kit that both carry the ignoring links, so
    // the same change can arrive by three routes.
    TMasterEffect ignoring;
    ignoring.SetPitchBendLink(pbIgnore);
    ignoring.SetModWheelLink(mwIgnore);
    const platform::TBytes state = ignoring.GetChunk();
    kitfiles::TKestuData kit;
    ignoring.CollectKitData(kit);

    const std::pair<const char*, std::function<void()>> routes[] = {
        {"setting", [&] { Effect.SetPitchBendLink(pbIgnore), Effect.SetModWheelLink(mwIgnore); }},
        {"project", [&] { ASSERT_TRUE(Effect.SetChunk(state)); }},
        {"kit", [&] { Effect.ApplyKitData(kit); }},
    };
    for (const auto& [route, ignore] : routes) {
        // Each route leaves the links ignored, so they are linked again before the wheel and the
        // bend move. Full bend and wheel 0 give 12 semitones and volume 0, far from the neutral 0
        // and 1 that must follow without a further message.
        Effect.SetPitchBendLink(pb12Tones);
        Effect.SetModWheelLink(mwVolume);
        Midi(msPitchBend, 127, 127);
        Midi(msController, 1, 0);
        ignore();
        EXPECT_EQ(Effect.Pads()[15].GlobalPitch(), 0) << route;
        EXPECT_EQ(Effect.Pads()[15].GlobalVolume(), 1) << route;
    }
}

TEST_F(Processing, RequestsWaitForTheEndOfABlockWhileTheHostIsProcessing)
{
    Effect.Resume();
    Effect.LoadSample(0, WriteSample("First.wav", 0.25f));
    // The pad's name changes as soon as the load is asked for, while its layers and the output
    // count stay as they were until the block ends.
    EXPECT_EQ(Effect.Pads()[0].PadName(), "First");
    // Layer 0 does not exist yet, except in the load that waits. The replacement has to count on
    // that load, so that 0.5 is what remains.
    Effect.ReplaceSample(0, 0, WriteSample("Second.wav", 0.5f));
    Effect.ChangeNumOutputs(4);
    EXPECT_THAT(LayerLevels(0), IsEmpty());
    EXPECT_EQ(Effect.NumOutputs(), 2);

    Effect.ProcessBlockEnd();
    EXPECT_THAT(LayerLevels(0), ElementsAre(0.5f));
    EXPECT_EQ(Effect.NumOutputs(), 4);

    // While suspended no block end is needed, and the new layer is there when the call returns.
    Effect.Suspend();
    AddLayer(1);
    EXPECT_THAT(LayerLevels(1), SizeIs(1));
}

TEST_F(Processing, ARequestMadeAfterASuspendComesAfterThoseThatWaited)
{
    Effect.Resume();
    Effect.LoadSample(0, WriteSample("Waited.wav", 0.25f));
    Effect.ChangeNumOutputs(8);
    // Suspending carries out what waited, the load and the 8 outputs. The later replacement and
    // the 4 outputs then have the last word.
    Effect.Suspend();
    Effect.ReplaceSample(0, 0, WriteSample("Later.wav", 0.5f));
    Effect.ChangeNumOutputs(4);
    EXPECT_THAT(LayerLevels(0), ElementsAre(0.5f));
    EXPECT_EQ(Effect.NumOutputs(), 4);

    // A request that was left behind would land at this block's end and bring back 0.25 or 8
    // outputs.
    Effect.Resume();
    Effect.ProcessBlockEnd();
    EXPECT_THAT(LayerLevels(0), ElementsAre(0.5f));
    EXPECT_EQ(Effect.NumOutputs(), 4);
}

TEST_F(Processing, ASampleIsReadWhenAskedForAndSwappedInAtTheBlocksEndInTheOrderAsked)
{
    Effect.Resume();
    const std::vector<std::string> files = {WriteSample("A.wav", 0.1f), WriteSample("B.wav", 0.2f),
                                            WriteSample("C.wav", 0.3f)};
    // The three files take layers 0 to 2, D then replaces layer 1 and E is added as layer 3, hence
    // 0.1, 0.4, 0.3, 0.5. Any other order would put D or E in another place.
    Effect.LoadSamples(0, files);
    Effect.ReplaceSample(0, 1, WriteSample("D.wav", 0.4f));
    Effect.LoadSample(0, WriteSample("E.wav", 0.5f));
    // Gone before the block ends: the audio thread reads no file.
    for (const char* name : {"A.wav", "B.wav", "C.wav", "D.wav", "E.wav"})
        ASSERT_TRUE(platform::RemoveFile(Globals.Folder / name));
    EXPECT_THAT(LayerLevels(0), IsEmpty());

    // The end of a block runs on the audio thread, where an allocation may block for an unbounded
    // time. Only this call is counted, since the checks around it allocate freely.
    const std::size_t allocations = test::AllocationsDuring([&] { Effect.ProcessBlockEnd(); });
    EXPECT_THAT(LayerLevels(0), Pointwise(FloatEq(), {0.1f, 0.4f, 0.3f, 0.5f}));
    EXPECT_EQ(allocations, 0U);
    EXPECT_FALSE(Effect.TakeErrorLoadingSample());
}

TEST_F(Processing, WhatABlocksEndSwapsOutIsFreedByAnotherThreadAndOnlyOnceNoVoicePlaysIt)
{
    const auto layerOf = [&] {
        // The weak pointer watches the layer without owning it, so the test itself does not keep
        // alive what it waits to see freed.
        return std::weak_ptr<engine::TLayerData>(Effect.Pads()[0].LayerManager().GetLayerData(0));
    };
    AddLayer(0, 0.25f);
    Effect.Resume();

    const std::weak_ptr<engine::TLayerData> silent = layerOf();
    Effect.ReplaceSample(0, 0, WriteSample("New.wav", 0.5f));
    Effect.ProcessBlockEnd();
    EXPECT_THAT(LayerLevels(0), ElementsAre(0.5f));
    EXPECT_FALSE(silent.expired()) << "freed by the audio thread";
    // Nothing plays the old layer, so it is merely held back from the audio thread. Finishing the
    // requests on this thread lets go of it.
    Effect.FinishRequests();
    EXPECT_TRUE(silent.expired());

    // A voice plays the old sample to its end, and its set frees it after that.
    const std::weak_ptr<engine::TLayerData> playing = layerOf();
    Hit(0);
    Effect.ReplaceSample(0, 0, WriteSample("Newer.wav", 0.75f));
    Effect.ProcessBlockEnd();
    Effect.FinishRequests();
    // Here the voice still owns a share of the layer, so finishing the requests must not free it.
    EXPECT_FALSE(playing.expired());
    Effect.MutablePads()[0].Kill();
    Effect.Suspend();
    // By the time this replacement returns the killed voice may hold the old layer no longer, and
    // nothing else may either.
    Effect.ReplaceSample(0, 0, WriteSample("Newest.wav", 1.0f));
    EXPECT_TRUE(playing.expired());
}

TEST_F(Processing, TheStateRestoredLastDecidesTheOutputs)
{
    const auto stateWith = [](int outputs) {
        shared::TAutoFile af;
        af.AddBoolean("DrumKitInfoLoaded", false);
        af.AddInteger("NumOutputs", outputs);
        platform::TBytes chunk;
        af.SaveToMemoryStream(chunk);
        return chunk;
    };
    // A fresh instance is built for each round, so that the count begins at 2 both times.
    for (const bool suspendBetween : {false, true}) {
        TMasterEffect effect;
        test::TRecordingHost host(effect);
        effect.Resume();
        ASSERT_TRUE(effect.SetChunk(stateWith(32)));
        if (suspendBetween)
            effect.Suspend();
        // Without the suspend, 2 may equal the count in force while 32 still waits. Passing over
        // the second state as no change would let 32 land at the block's end.
        ASSERT_TRUE(effect.SetChunk(stateWith(2)));
        effect.Resume();
        effect.ProcessBlockEnd();
        EXPECT_EQ(effect.NumOutputs(), 2) << "suspended between: " << suspendBetween;
        shared::TAutoFile saved;
        ASSERT_TRUE(saved.LoadFromMemoryStream(effect.GetChunk()));
        EXPECT_EQ(saved.IntegerOr("NumOutputs", 0), 2) << "suspended between: " << suspendBetween;
    }
}

TEST_F(Processing, ARestoreComesAfterWhatWasAskedBeforeIt)
{
    const std::string restored = WriteSample("Restored.wav", 0.25f);
    const std::string asked = WriteSample("Asked.wav", 0.5f);
    const std::pair<const char*, std::function<void()>> requests[] = {
        {"load", [&] { Effect.LoadSample(0, asked); }},
        {"replacement", [&] { Effect.ReplaceSample(0, 0, asked); }},
        {"load and replacement", [&] { Effect.LoadSample(0, asked), Effect.ReplaceSample(0, 1, asked); }},
    };
    for (const auto& [name, request] : requests) {
        Effect.Suspend();
        // Each round starts from one restored layer, put in place while suspended. The last
        // request adds layer 1 and then replaces it, so it also checks a request built on another
        // that waits.
        ASSERT_TRUE(Effect.SetChunk(StateWith(restored)));
        Effect.Resume();
        request();
        // The restore is asked for last, so neither the earlier load nor the replacement may add
        // to it or land on top of it.
        ASSERT_TRUE(Effect.SetChunk(StateWith(restored)));
        Effect.ProcessBlockEnd();
        EXPECT_THAT(LayerFiles(0), ElementsAre(restored)) << name;
        EXPECT_EQ(Effect.Pads()[0].PadName(), "Restored") << name;
    }
}

TEST_F(Processing, RequestsLandWithoutABlockAtASuspendOrASave)
{
    const std::string first = WriteSample("First.wav", 0.25f);
    const std::string second = WriteSample("Second.wav", 0.5f);
    const std::pair<const char*, std::function<void()>> carriers[] = {
        {"suspend", [&] { Effect.Suspend(); }},
        {"project save", [&] { Effect.GetChunk(); }},
        {"kit save", [&] { Effect.SaveDrumKitSimple(Globals.Folder / "Kit.kit"); }},
    };
    for (const auto& [name, carrier] : carriers) {
        Effect.Suspend();
        Effect.ResetParameters();
        Effect.LoadSample(0, first);
        Effect.Resume();
        Effect.ReplaceSample(0, 0, second);
        Effect.LoadSample(1, first);
        Effect.ChangeNumOutputs(6);
        carrier();
        EXPECT_THAT(LayerFiles(0), ElementsAre(second)) << name;
        EXPECT_THAT(LayerFiles(1), ElementsAre(first)) << name;
        EXPECT_EQ(Effect.NumOutputs(), 6) << name;
        // The next round must see the count change to 6 by its own request, so it is put back to 2
        // here. After the two saves the effect still runs, and this change waits for the suspend
        // at the top of the loop.
        Effect.ChangeNumOutputs(2);
    }
    // What the save holds is what was asked.
    Effect.Resume();
    Effect.ReplaceSample(1, 0, second);
    ASSERT_TRUE(Effect.SetChunk(Effect.GetChunk()));
    EXPECT_THAT(LayerFiles(1), ElementsAre(second));
}

TEST_F(Processing, TheEditorsPollCarriesOutRequestsOnceNoBlockEnds)
{
    const std::string file = WriteSample("Polled.wav", 0.25f);
    Effect.Resume();
    Effect.LoadSample(0, file);
    // Blocks that end keep the requests for the audio thread.
    Effect.PollRequests();
    Effect.ProcessAudioBlock({}, 0);
    // No block ends from here on, so a poll has to take over in time. The bound of 1000 rounds of
    // 10 ms lets a failure end after about ten seconds instead of hanging.
    for (int round = 0; round < 1000 && LayerFiles(0).empty(); ++round) {
        Effect.PollRequests();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(LayerFiles(0), ElementsAre(file));
}

TEST_F(Processing, NextAndPreviousStepFromTheSampleThatWaits)
{
    std::vector<std::string> files;
    for (const char* name : {"Steps/0.wav", "Steps/1.wav", "Steps/2.wav", "Steps/3.wav", "Steps/4.wav"})
        files.push_back(WriteSample(name, 0.25f));
    Effect.LoadSample(0, files[0]);
    Effect.Resume();
    // Each press counts from the sample asked for last, not from the one in force: 0 goes to 1, 2
    // and 3, and the step back gives 2. Counting from the layer in force, three presses would ask
    // for 1 three times.
    for (int press = 0; press < 3; ++press)
        Effect.LoadNextSample(0, 0);
    Effect.LoadPrevSample(0, 0);
    EXPECT_THAT(LayerFiles(0), ElementsAre(files[0]));
    Effect.Suspend();
    EXPECT_THAT(LayerFiles(0), ElementsAre(files[2]));
    EXPECT_EQ(Effect.Pads()[0].PadName(), "2");
}

TEST_F(Processing, ALoadThatWaitingLoadsLeaveNoRoomForIsNotEvenRead)
{
    for (int layer = 0; layer < shared::MaxLayers - 1; ++layer)
        AddLayer(0);
    // One place is free, and the load that follows takes it while it waits. The layers in force
    // alone would still seem to leave room for another.
    Effect.Resume();
    AddLayer(0);
    // Reading it would fail, and say so.
    Effect.LoadSamples(0, {Globals.Folder / "Nowhere.wav"});
    Effect.Suspend();
    EXPECT_EQ(Effect.Pads()[0].LayerManager().SampleCount(), shared::MaxLayers);
    EXPECT_FALSE(Effect.TakeErrorLoadingSample());
}

TEST_F(Processing, TheCountThatIsSavedIsTheCountAskedFor)
{
    const std::string file = WriteSample("Any.wav", 0.25f);
    // A refusal keeps the saved count at 2. A host that gets the change only at a suspend still
    // has the 32 that was asked for in its save, though its channels may not have changed yet.
    const struct {
        const char* Host;
        bool Accepts;
        int Saved;
    } cases[] = {{"Any", true, 32}, {"REAPER64", true, 32}, {"Podium", true, 32}, {"Any", false, 2}};
    for (const bool resumed : {false, true})
        for (const auto& expected : cases) {
            SetHostName(expected.Host);
            TMasterEffect effect;
            test::TRecordingHost host(effect);
            host.AcceptsIOChanges = expected.Accepts;
            if (resumed)
                effect.Resume();
            ASSERT_TRUE(effect.SetChunk(StateWith(file, 2)));
            ASSERT_TRUE(effect.SetChunk(StateWith(file, 32)));
            shared::TAutoFile saved;
            ASSERT_TRUE(saved.LoadFromMemoryStream(effect.GetChunk()));
            const std::string label = std::string(expected.Host) + (resumed ? ", resumed" : ", suspended");
            EXPECT_EQ(saved.IntegerOr("NumOutputs", 0), expected.Saved) << label;
            // A host that reads the layout again while suspended sees it.
            effect.Suspend();
            EXPECT_EQ(effect.NumOutputs(), expected.Saved) << label;
        }
}

TEST_F(Processing, AnOutputChangeAtABlocksEndAllocatesNothingWhateverTheHostsName)
{
    // The recording host builds strings and grows a list for each call, which would be counted as
    // allocations. These two overrides keep silent and accept the change.
    struct TQuietHost : test::TRecordingHost {
        using TRecordingHost::TRecordingHost;
        bool IOChanged() override { return true; }
        void SetNumOutputs(int) override {}
    } host(Effect);
    // A short std::string fits inside the object itself, so copying a short name would allocate
    // nothing and hide the copy. A long one shows it.
    SetHostName("A host whose name is long enough to be held apart");
    Effect.Resume();
    Effect.ChangeNumOutputs(8);
    EXPECT_EQ(test::AllocationsDuring([&] { Effect.ProcessBlockEnd(); }), 0U);
    EXPECT_EQ(Effect.NumOutputs(), 8);
}

TEST_F(Processing, APadReplacedWhileItRingsFadesOutWithoutAClick)
{
    const platform::TBytes emptyState = TMasterEffect().GetChunk();
    kitfiles::TKestuData emptyKit;
    TMasterEffect().CollectKitData(emptyKit);
    const std::pair<const char*, std::function<void()>> swaps[] = {
        {"new kit", [&] { Effect.ResetParameters(); }},
        {"restore", [&] { ASSERT_TRUE(Effect.SetChunk(emptyState)); }},
        {"kit", [&] { Effect.ApplyKitData(emptyKit); }},
    };
    for (const bool resumed : {false, true})
        for (const auto& [name, swap] : swaps) {
            resumed ? Effect.Resume() : Effect.Suspend();
            AddLayer(0, 0.5f);
            // When the effect is resumed the new layer still waits, and it has to be in place
            // before the pad is hit.
            Effect.ProcessBlockEnd();
            Hit(0);
            std::vector<float> left;
            // Blocks are joined into one signal, so a jump at the border between two blocks counts
            // like one inside a block. Ending each block lets a swap that waits take effect.
            const auto play = [&] {
                std::vector<float> block(BlockFrames), right(BlockFrames);
                float* const outs[] = {block.data(), right.data()};
                Effect.ProcessAudioBlock(outs, BlockFrames);
                Effect.ProcessBlockEnd();
                left.insert(left.end(), block.begin(), block.end());
            };
            play();
            // Guards against an empty success: a pad that was silent before the swap would show no
            // click either. The level should be near 0.35.
            ASSERT_GT(std::abs(left.back()), 0.3f) << name << (resumed ? ", resumed" : "");
            swap();
            for (int block = 0; block < 4; ++block)
                play();
            float largestStep = 0;
            for (std::size_t i = 1; i < left.size(); ++i)
                largestStep = std::max(largestStep, std::abs(left[i] - left[i - 1]));
            // A straight fade from 0.35 over 5 ms at 44.1 kHz takes 0.0016 a frame.
            EXPECT_LT(largestStep, 0.002f) << name << (resumed ? ", resumed" : "");
            EXPECT_EQ(left.back(), 0) << name << (resumed ? ", resumed" : "");
        }
}

TEST_F(Processing, EachHostIsToldOfAnOutputChangeInItsOwnWay)
{
    // A host is as a rule asked first, then given the count, then asked to read the layout again.
    // Rows three and four give the count first and take it back after a refusal. The last row is
    // told nothing and keeps 2.
    const struct {
        const char* Host;
        bool Accepts;
        std::vector<std::string> Calls;
        int Count;
    } cases[] = {
        {"Any", true, {"IOChanged", "SetNumOutputs 8", "IOChanged"}, 8},
        {"Any", false, {"IOChanged"}, 2},
        {"REAPER64", true, {"SetNumOutputs 8", "IOChanged"}, 8},
        // A host that refuses goes on passing the channels that it had.
        {"REAPER64", false, {"SetNumOutputs 8", "IOChanged", "SetNumOutputs 2"}, 2},
        {"Cakewalk VST Wizard", true, {}, 2},
    };
    for (const bool playing : {false, true})
        for (const auto& expected : cases) {
            SetHostName(expected.Host);
            TMasterEffect effect;
            test::TRecordingHost host(effect);
            host.AcceptsIOChanges = expected.Accepts;
            if (playing)
                effect.Resume();
            effect.ChangeNumOutputs(8);
            effect.ProcessBlockEnd();
            EXPECT_EQ(host.TakeCalls(), expected.Calls) << expected.Host << (playing ? " playing" : "");
            EXPECT_EQ(effect.NumOutputs(), expected.Count) << expected.Host << (playing ? " playing" : "");
        }
}

TEST_F(Processing, PodiumGetsAnOutputChangeAtTheNextSuspendOnly)
{
    SetHostName("Podium");
    Effect.ChangeNumOutputs(8);
    EXPECT_EQ(Effect.NumOutputs(), 2);
    // The second suspend has nothing left to carry out, so the host must see one pair of calls and
    // not two.
    Effect.Suspend();
    Effect.Suspend();
    EXPECT_EQ(Effect.NumOutputs(), 8);
    EXPECT_THAT(Host.TakeCalls(), ElementsAre("IOChanged", "SetNumOutputs 8"));
}

TEST_F(Processing, NewChannelsAreWrittenOnlyOnceTheHostHasBeenTold)
{
    struct TWatchingHost : test::TRecordingHost {
        explicit TWatchingHost(TMasterEffect& effect) : TRecordingHost(effect), Watched(effect) {}
        bool IOChanged() override
        {
            // Notes the count in force at the very moment when the host is asked to read the
            // layout.
            Counts.push_back(Watched.NumOutputs());
            return true;
        }
        TMasterEffect& Watched;
        std::vector<int> Counts;
    } host(Effect);

    Effect.ChangeNumOutputs(8);
    Effect.ChangeNumOutputs(4);
    // Growing from 2 to 8, both calls still see 2, since writing eight channels before the host
    // has them would reach past its buffers. Shrinking from 8 to 4, the count has already dropped
    // by the second call.
    EXPECT_THAT(host.Counts, ElementsAre(2, 2, 8, 4));
}

TEST_F(Processing, TheOutputCountComesFromThePolicyOrTheOptionsAndIsAlwaysSound)
{
    // Zero, a negative, an odd and a too large count are turned down before the host hears of
    // them.
    for (const int count : {0, -2, 3, 34})
        Effect.ChangeNumOutputs(count);
    EXPECT_THAT(Host.TakeCalls(), IsEmpty());

    // An option is made to fit instead: 7 is rounded down to the even 6, -4 is raised to 2 and
    // 1000 is cut to 32.
    for (const auto& [option, count] : {std::pair{16, 16}, {7, 6}, {-4, 2}, {1000, 32}}) {
        Options.DefaultNumberOfOutputs = option;
        EXPECT_EQ(TMasterEffect().InitialOutputCount(), count);
    }

    // The 3 in the file name fixes three pairs, six channels, and the later wish for 8 does not
    // change that.
    shared::GetGlobals().WorkAroundPolicies.UpdatePolicies("Any", 1, "Kestu 3 Out.dll");
    TMasterEffect fixed;
    const test::TRecordingHost host(fixed);
    fixed.ChangeNumOutputs(8);
    EXPECT_EQ(fixed.NumOutputs(), 6);
}

} // namespace
} // namespace kestu::instrument
