/*
 * Runs one instrument from several threads at once and checks that the audio thread neither
 * allocates nor waits for an edit. Some tests hold a pad from elsewhere while notes or parameters
 * arrive, then let go and listen to the next block. The others let the audio, host and editor
 * calls run freely against each other and compare the state once the threads have been joined. The
 * random generators have fixed seeds, so the messages and edits come in the same sequence on each
 * run, though their interleaving differs.
 */
#include "instrument/InstrumentFixture.h"
#include "support/AllocationCounter.h"
#include "support/HeldElsewhere.h"

#include <random>
#include <thread>

namespace kestu::instrument {
namespace {

using namespace testing;

class InstrumentThreads : public test::TInstrumentFixture {
protected:
    static constexpr int UsedPads = 3;

    /// A block on the audio thread, which must not allocate.
    void Block()
    {
        // Buffers on the stack keep this block free of allocations of its own. Outputs() builds
        // vectors, so it cannot be used where allocations are counted.
        std::array<float, BlockFrames> left{}, right{};
        float* const outs[] = {left.data(), right.data()};
        Effect.ProcessAudioBlock(outs, BlockFrames);
        Effect.ProcessBlockEnd();
    }

    /// Any message on the used pads' notes, the wheel, a learnt controller or a panic controller.
    void SendRandomMidi(std::minstd_rand& random)
    {
        const std::pair<int, int> messages[] = {{msNoteOn, 36},     {msNoteOn, 37},     {msNoteOn, 38},
                                                {msNoteOff, 36},    {msPitchBend, 0},   {msController, 1},
                                                {msController, 20}, {msController, 123}};
        const auto [status, data1] = messages[random() % std::size(messages)];
        // The value runs from 0 to 127, so a note on may carry velocity 0, which MIDI defines as a
        // note off.
        Midi(status, data1, static_cast<int>(random() % 128));
    }
};

TEST_F(InstrumentThreads, PlayingAndLearningDoNotAllocate)
{
    for (int pad = 0; pad < UsedPads; ++pad)
        AddLayer(pad);
    Effect.MutablePads()[0].SetPadLink(1);
    Effect.MutablePads()[2].SetChokeGroup(1);
    Effect.MidiManager().SetMidiLearnOn(true);
    Effect.MidiManager().SetLastPar(0, pnSampleVolume);
    Effect.LearnTriggerNote();
    Options.AutoSelectPad = true;
    Effect.Resume();

    std::array<float, BlockFrames> left{}, right{};
    float* const outs[] = {left.data(), right.data()};
    std::minstd_rand random;
    TAbVstMidiData clicks;

    // The layers, buffers, generator and click list are made before this count, so that only the
    // work of the blocks can change it.
    const std::size_t allocations = test::AllocationCount();
    for (int block = 0; block < 200; ++block) {
        SendRandomMidi(random);
        // Writes the value back that was just read, which takes the path of a host's automation
        // without changing the sound on purpose.
        Effect.setParameter(block, Effect.getParameter(block));
        Effect.TakeRealTimeMidiOutput(clicks);
        Effect.ProcessAudioBlock(outs, BlockFrames);
        Effect.ProcessBlockEnd();
    }
    EXPECT_EQ(test::AllocationCount(), allocations);
    // Proves that the loop did reach the learning: one of the random controllers must have been
    // tied to the volume.
    EXPECT_NE(Effect.MidiManager().HasParBeenAutomated(pnSampleVolume), NoController);
}

TEST_F(InstrumentThreads, NotesThatMeetAnEditHoldingTheirPadWaitInItAndPlayInOrderOnceItLetsGo)
{
    AddLayer(0);
    engine::TDrumPad& pad = Effect.MutablePads()[0];
    pad.SetPlayMode(shared::pmNoteOn);
    // The two holds have different types; std::shared_ptr<void> lets one table carry both and
    // still destroys each as what it is.
    const std::function<std::shared_ptr<void>()> edits[] = {
        [&] { return std::make_shared<engine::TDrumPad::THeld>(pad.Hold()); },
        [&] { return std::make_shared<engine::TLayerManager::THold>(pad.LayerManager().Hold()); },
    };
    // What follows the hit in the same block, as the pad must take it: a released or choked voice fades out within
    // the block.
    const struct {
        // Status 0 means that nothing follows the hit.
        int status, data1;
        float heard;
    } cases[] = {{0, 0, 0.5f}, {msNoteOff, 36, 0.0f}, {msController, 123, 0.0f}};
    for (std::size_t edit = 0; edit < std::size(edits); ++edit) {
        for (const auto& followed : cases) {
            // Named, since a lambda may not capture a structured binding in every compiler.
            const int status = followed.status;
            const int data1 = followed.data1;
            SCOPED_TRACE(testing::Message() << "edit " << edit << ", then " << status << " " << data1);
            // Clears the voice and the hit flag, so that a case cannot pass or fail by what the
            // one before it left.
            pad.Kill();
            TakeHits();
            test::THeldElsewhere held(edits[edit]);
            const std::size_t allocations = test::AllocationsDuring([&] {
                Hit(0);
                if (status != 0)
                    Midi(status, data1, 0);
                Block();
            });
            EXPECT_TRUE(held.LetGo()) << "the audio thread waited for the edit";
            EXPECT_EQ(allocations, 0u);
            // Must come before Heard(), which plays the next block and with it the waiting notes.
            // A hit followed by its note off then gives a level of 0 but still reports pad 0,
            // which tells a note that was played and released from one that was lost.
            EXPECT_THAT(TakeHits(), IsEmpty());
            EXPECT_NEAR(Heard(), followed.heard, Tolerance);
            EXPECT_THAT(TakeHits(), ElementsAre(0));
        }
    }
}

TEST_F(InstrumentThreads, TheMixThatTheAudioThreadSetsWhileAnEditHoldsThePadSoundsFromTheNextBlock)
{
    AddLayer(0);
    engine::TDrumPad& pad = Effect.MutablePads()[0];
    Hit(0);
    // The voice must already sound before the edit. Its sample has 8000 frames, so it still has
    // plenty left in the next block of 256.
    ASSERT_NEAR(Heard(), 0.5f, Tolerance);

    test::THeldElsewhere held([&] { return pad.Hold(); });
    const std::size_t allocations = test::AllocationsDuring([&] {
        Effect.SetKestuPar(0, NoLayer, pnPadVolume, 0.25f);
        Effect.SetKestuPar(0, NoLayer, pnFxParOne, 0.25f);
        // The data bytes 0 and 64 make 64 * 128 = 8192, the centre of the wheel, so the pitch
        // stays as it is.
        Midi(msPitchBend, 0, 64);
    });
    EXPECT_TRUE(held.LetGo()) << "the audio thread waited for the edit";
    EXPECT_EQ(allocations, 0u);
    // At a volume of 1 the next check would pass even if the change had been lost.
    ASSERT_NE(pad.Volume(), 1);
    EXPECT_NEAR(Heard(), 0.5f * pad.Volume(), Tolerance);
}

// Its full worth shows under the thread sanitizer.
TEST_F(InstrumentThreads, TheAudioThreadTheEditorAndTheHostShareOneInstance)
{
    // 400 frames do not fill two blocks of 256, so voices keep ending as well as starting.
    const std::string file = WriteSample("Short.wav", 0.5f, 400);
    for (int pad = 0; pad < UsedPads; ++pad)
        Effect.LoadSample(pad, file);
    Options.AutoSelectPad = Options.SendMidiFromMouseInput = true;
    const platform::TBytes start = Effect.GetChunk();
    Effect.Resume();

    std::atomic<bool> done = false;
    std::atomic<int> blocks = 0;
    std::atomic<int> restores = 0;
    std::thread audioThread([&] {
        std::minstd_rand random(1);
        TAbVstMidiData clicks;
        for (; !done; ++blocks) {
            SendRandomMidi(random);
            Effect.TakeRealTimeMidiOutput(clicks);
            // Eight buffers cover the edits below, which ask for at most 2 + 2 * 2 = 6 outputs.
            for (const float level : Outputs(Effect, 8))
                EXPECT_TRUE(std::isfinite(level));
            std::this_thread::yield();
        }
    });
    std::thread hostThread([&] {
        for (; !done; ++restores) {
            const int round = restores;
            Effect.setParameter(3 + round % 11, 0.4f);
            Effect.GetParDisplay(3 + round % 11);
            Effect.GetKeyName(0, 36);
            Effect.SetBlockSize(64 << (round % 4));
            Effect.SetSampleRate(round % 2 == 0 ? 48000 : 44100);
            // Even rounds restore the state of this very moment, odd rounds the one from the
            // start. Both must succeed whatever the editor is doing.
            EXPECT_TRUE(Effect.SetChunk(round % 2 == 0 ? Effect.GetChunk() : start));
        }
    });

    // These come in random order, so each must cope with what the others leave: a pad without
    // layers, a paste before any cut, or pad 0 swapped with itself.
    const std::function<void(int)> edits[] = {
        [&](int pad) { Effect.LoadSample(pad, file); },
        [&](int pad) { Effect.ReplaceSample(pad, 0, file); },
        [&](int pad) { Effect.SelectPad(pad, false, 1); },
        [&](int pad) { Effect.SetKestuPar(pad, 0, pnSampleEnd, 0.9f); },
        [&](int pad) { Effect.RenamePad(pad, "A name too long to be held in place"); },
        [&](int pad) { Effect.CutLayer(pad, 0); },
        [&](int pad) { Effect.PasteLayer(pad); },
        [&](int pad) { Effect.CutPad(pad); },
        [&](int pad) { Effect.PastePad(pad); },
        [&](int pad) { Effect.SwapPad(pad, 0); },
        [&](int pad) { Effect.RenderPadToRam(pad); },
        [&](int pad) { Effect.MutePad(pad); },
        [&](int pad) { Effect.ChangeNumOutputs(2 + 2 * pad); },
        [&](int pad) { Effect.DrumPad_MouseDown(pad, 1); },
        [&](int pad) { Effect.MidiManager().SetLastPar(pad, pnSampleVolume); },
        [&](int) { Effect.MidiManager().SetMidiLearnSingle(true); },
        [&](int) { Effect.LearnTriggerNote(); },
        [&](int) { Effect.TriggerPreview(file); },
        [&](int) { Effect.ExtraInfo().ProgressText(); },
        [&](int) { Effect.ResetParameters(); },
    };
    std::minstd_rand random(2);
    // Goes on past 600 edits until the other two threads have done their share, so that a late
    // start of a thread does not empty the test.
    for (int round = 0; round < 600 || blocks < 100 || restores < 20; ++round)
        edits[random() % std::size(edits)](static_cast<int>(random() % UsedPads));
    done = true;
    audioThread.join();
    hostThread.join();

    Effect.ProcessBlockEnd();
    // The host thread may have stopped after a round at 48000 Hz.
    Effect.SetSampleRate(44100);
    ASSERT_TRUE(Effect.SetChunk(start));
    Effect.ProcessBlockEnd();
    EXPECT_EQ(Effect.GetChunk(), start);
}

// Some hosts go on processing after a suspend, or suspend before the last block is over. Its full worth shows under
// the thread sanitizer, as the count is held like the one in the host's record of the instance: without a lock.
TEST_F(InstrumentThreads, AnOutputChangeAfterASuspendMeetsNoChangeOfTheAudioThread)
{
    struct TRecordHost : test::TRecordingHost {
        using TRecordingHost::TRecordingHost;
        // Stores what the instance reports, to be compared with its own count at the end.
        void SetNumOutputs(int count) override { NumOutputs = count; }
        int NumOutputs = 0;
    } host(Effect);

    std::atomic<bool> done = false;
    std::thread audioThread([&] {
        while (!done)
            Outputs(Effect, 2);
    });
    int count = 2;
    for (int round = 0; round < 2000; ++round) {
        Effect.Resume();
        // The loop never ends a round on 8, so a change that is applied too late shows in the
        // count. The last round is 1999, and 1999 % 3 = 1 makes the final count 4.
        Effect.ChangeNumOutputs(8);
        Effect.Suspend();
        count = 2 + 2 * (round % 3);
        Effect.ChangeNumOutputs(count);
    }
    done = true;
    audioThread.join();

    // Gives a change that is still pending its chance to be applied before the counts are
    // compared.
    Effect.ProcessBlockEnd();
    EXPECT_EQ(Effect.NumOutputs(), count);
    EXPECT_EQ(host.NumOutputs, count);
}

} // namespace
} // namespace kestu::instrument
