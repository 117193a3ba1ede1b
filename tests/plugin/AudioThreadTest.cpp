/*
 * Drives one hosted instance from several threads at once and then checks the state it settles in.
 * The fixture writes the sample files and builds the states to restore, while one helper class
 * plays blocks without pause and another plays one on request. The first three tests change the
 * instance while blocks run, stop the player and play a last block before they read the results.
 * The last two act at single allocations inside a restore: one plays a block there, the other
 * makes the memory run out.
 */
#include "plugin/Entry.h"
#include "plugin/Plugin.h"
#include "support/AllocationCounter.h"
#include "support/BlockHost.h"
#include "support/KitFixtures.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

// Their full worth shows under the thread sanitizer: the host's audio thread plays the instance through its entries
// while the host restores states, the editor loads samples and edits, and the host automates.
namespace kestu::plugin {
namespace {

using namespace testing;
using instrument::TMasterEffect;

constexpr int PadCount = shared::PadCount;
constexpr int FirstNote = 36;

/// Plays the host's instance on a thread of its own, a note every fourth block on the pads in turn, until it stops.
class TAudioThread {
public:
    explicit TAudioThread(test::TBlockHost& host)
        : fThread([this, &host](const std::stop_token& stop) {
              // Blocks 0 to 3 start with note 36, block 4 brings 37, and with 16 pads block 64 is
              // back at 36.
              for (int block = 0; !stop.stop_requested(); ++block) {
                  host.ProcessBlock(block % 4 == 0 ? std::optional(FirstNote + block / 4 % PadCount) : std::nullopt);
                  // Counted before fBlocks, so that a thread which has waited for a block also
                  // sees whether that block was heard.
                  fBlocksHeard += host.Heard() ? 1 : 0;
                  ++fBlocks;
              }
          })
    {}

    int BlocksHeard() const { return fBlocksHeard; }

    /// Waits until it has played as many more blocks.
    void WaitForBlocks(int count) const
    {
        // The target is set from the count at the call, so a block already under way counts as the
        // first. The thread must still be running, or the loop does not end.
        for (const int until = fBlocks + count; fBlocks < until;)
            std::this_thread::yield();
    }

    /// Waits, block by block, until `arrived` holds or 100,000 blocks have passed. Answers whether it held.
    template <typename TCondition>
    bool WaitFor(TCondition arrived) const
    {
        for (int block = 0; block < 100'000; ++block) {
            if (arrived())
                return true;
            WaitForBlocks(1);
        }
        // The last wait may have brought the condition about, so it is tested once more.
        return arrived();
    }

    void Stop()
    {
        // After the join the test thread has the host to itself. Call this once, since joining a
        // thread that is already joined throws.
        fThread.request_stop();
        fThread.join();
    }

private:
    std::atomic<int> fBlocks = 0;
    std::atomic<int> fBlocksHeard = 0;
    // Declared last, so that the counters exist before the thread starts. On destruction the
    // jthread asks for the stop and joins before they go.
    std::jthread fThread;
};

class AudioThread : public Test {
protected:
    AudioThread()
    {
        // Two files more than there are pads, so that states shifted by up to two still find a
        // file for the last pad: 15 + 2 is "Sample 17.wav".
        for (int index = 0; index < PadCount + 2; ++index)
            Globals.Folder.Write(SampleName(index), test::SteadyWave(0.25f + 0.01f * static_cast<float>(index), 8000));
    }

    /// "Sample 00.wav" to "Sample 17.wav" in one folder.
    static std::string SampleName(int index)
    {
        return "Samples/Sample " + std::string(index < 10 ? "0" : "") + std::to_string(index) + ".wav";
    }
    std::string SampleFile(int index) const { return Globals.Folder / SampleName(index); }

    /// A state in which pad p plays "Sample (p + first).wav".
    platform::TBytes StateFrom(int first) const
    {
        shared::TAutoFile state;
        state.AddBoolean("DrumKitInfoLoaded", true);
        // Just layer 0 is named, so a restored pad has exactly one layer.
        for (int pad = 0; pad < PadCount; ++pad)
            state.AddString("Pad" + std::to_string(pad) + "LayersSampleFile0", SampleFile(pad + first));
        platform::TBytes bytes;
        state.SaveToMemoryStream(bytes);
        return bytes;
    }

    engine::TLayerRef Layer(int pad, int layer) const
    {
        return Instrument.Pads()[pad].LayerManager().GetLayerData(layer);
    }

    // The file names in layer order, or an empty vector for a pad without layers.
    std::vector<std::string> LayerFiles(int pad) const
    {
        std::vector<std::string> files;
        for (int layer = 0; layer < Instrument.Pads()[pad].LayerManager().SampleCount(); ++layer)
            files.push_back(Layer(pad, layer)->Sample.Filename());
        return files;
    }

    test::TScopedGlobals Globals;
    test::TBlockHost Host{CreateEffect};
    // Taken from the effect that Host has created, so it must stay below Host. Globals comes first
    // and so outlives the instance.
    TMasterEffect& Instrument = static_cast<APlugin&>(*platform::AudioEffect::Of(&Host.Effect())).MasterEffect();
};

TEST_F(AudioThread, StatesRestoredWhileItPlaysLeaveTheLastOneInPlace)
{
    const platform::TBytes states[] = {StateFrom(0), StateFrom(1), StateFrom(2)};
    // Restored before the player starts, so that the pads have something to sound from the first
    // block.
    ASSERT_TRUE(Host.SetChunk(states[0]));
    constexpr int Restores = 10;
    int restored = 0;
    TAudioThread audio(Host);
    for (int round = 1; round <= Restores; ++round) {
        // Any four blocks in a row hold the start of one note, so the restores fall among playing
        // voices.
        audio.WaitForBlocks(4);
        restored += Host.SetChunk(states[round % std::size(states)]) ? 1 : 0;
    }
    audio.WaitForBlocks(4);
    audio.Stop();
    Host.ProcessBlock();

    // Round 10 restores states[10 % 3], which is StateFrom(1), so pad 0 must end with "Sample
    // 01.wav". The 3 in the expectation below stands for the number of states and must change with
    // it.
    EXPECT_EQ(restored, Restores);
    EXPECT_GT(audio.BlocksHeard(), 0);
    for (int pad = 0; pad < PadCount; ++pad)
        EXPECT_THAT(LayerFiles(pad), ElementsAre(SampleFile(pad + Restores % 3))) << "pad " << pad;
}

TEST_F(AudioThread, SamplesLoadedThroughTheEditorIntoPlayingPadsAllArriveInTheOrderAsked)
{
    // These lie in a folder of their own, apart from the numbered files that the steps to the next
    // and previous sample go through.
    const std::string more[] = {
        Globals.Folder.Write("More/A.wav", test::SteadyWave(0.5f, 8000)),
        Globals.Folder.Write("More/B.wav", test::SteadyWave(0.6f, 8000)),
        Globals.Folder.Write("More/C.wav", test::SteadyWave(0.7f, 8000)),
        Globals.Folder.Write("More/D.wav", test::SteadyWave(0.8f, 8000)),
    };
    // Starting one file in leaves a neighbour on both sides: pad 1 steps back to "Sample 01.wav"
    // and pad 14 forward to "Sample 16.wav".
    ASSERT_TRUE(Host.SetChunk(StateFrom(1)));
    Host.ProcessBlock();

    TAudioThread audio(Host);
    audio.WaitForBlocks(8);
    for (int pad = 0; pad < PadCount; ++pad) {
        if (pad % 2 == 0)
            Instrument.LoadNextSample(pad, 0);
        else
            Instrument.LoadPrevSample(pad, 0);
        // A becomes layer 1, B and C become layers 2 and 3, and D then takes the place of B. Pad 0
        // must therefore end as "Sample 02.wav", A, D, C; any other order of arrival would show.
        Instrument.LoadSample(pad, more[0]);
        Instrument.LoadSamples(pad, {more[1], more[2]});
        Instrument.ReplaceSample(pad, 2, more[3]);
    }
    // Four layers do not prove that the replacement has arrived, as it leaves the count alone, so
    // the last request of the last pad is checked by name. The count is tested first because layer
    // 2 must exist before it is read.
    const bool arrived = audio.WaitFor([&] {
        return std::ranges::all_of(Instrument.Pads(),
                                   [](const engine::TDrumPad& pad) { return pad.LayerManager().SampleCount() == 4; }) &&
               Layer(PadCount - 1, 2)->Sample.Filename() == more[3];
    });
    audio.Stop();
    Host.ProcessBlock();

    EXPECT_TRUE(arrived);
    EXPECT_GT(audio.BlocksHeard(), 0);
    EXPECT_FALSE(Instrument.ErrorLoadingSample());
    for (int pad = 0; pad < PadCount; ++pad)
        EXPECT_THAT(LayerFiles(pad), ElementsAre(SampleFile(pad % 2 == 0 ? pad + 2 : pad), more[0], more[3], more[2]))
            << "pad " << pad;
}

TEST_F(AudioThread, EditsAndAutomationWhileItPlaysLeaveTheLastValues)
{
    ASSERT_TRUE(Host.SetChunk(StateFrom(0)));
    constexpr int Rounds = 40;
    // Gives 0, 0.25, 0.5, 0.75 or 1, which a float holds exactly, so the results can be compared
    // for equality. Round 39 gives pad 0 the value 39 % 5 / 4 = 1 and pad 1 the value 0.
    const auto level = [](int round, int index) { return static_cast<float>((round + index) % 5) / 4; };
    // The pads' settings that the editor below leaves alone; a change of effect resets the effect's own.
    const std::set<std::string> automated = {"Pitch",          "Volume",        "Balance",          "Vel->Amp",
                                             "Humanise Pitch", "Humanise Time", "Humanise Velocity"};
    std::vector<int> parameters;
    for (int index = 0; index < Host.Effect().NumParams; ++index) {
        std::array<char, 64> name{};
        Host.Dispatch(platform::TEffectRequest::GetParameterName, index, 0, name.data());
        // The names are compared without their first three characters. The length test comes first
        // because substr throws when it starts past the end.
        if (const std::string_view text = name.data();
            text.size() > 3 && automated.contains(std::string(text.substr(3))))
            parameters.push_back(index);
    }
    // Seven names on 16 pads make 112 parameters; a renamed one would otherwise drop out of the
    // test unnoticed.
    ASSERT_EQ(parameters.size(), automated.size() * PadCount);

    TAudioThread audio(Host);
    audio.WaitForBlocks(8);
    // This thread and the loop below write different settings, so the last value of each does not
    // depend on how the two interleave. Both share `parameters`, which nobody changes from here
    // on.
    std::jthread automation([&] {
        for (int round = 0; round < Rounds; ++round)
            for (const int index : parameters)
                Host.SetParameter(index, level(round, index));
    });
    for (int round = 0; round < Rounds; ++round)
        for (int pad = 0; pad < PadCount; ++pad) {
            Instrument.SetKestuPar(pad, 0, instrument::pnSampleVolume, level(round, pad));
            Instrument.SetKestuPar(pad, 0, instrument::pnSampleDecay, level(round + 1, pad));
            Instrument.SetPadVoiceMode(pad, round % 2 == 0 ? shared::vmMono : shared::vmPoly);
            Instrument.SetLayerMode(pad, round % 2 == 0 ? shared::lmRoundRobin : shared::lmRandom);
            // The upper end moves between 0.8 and 1, so the range stays the right way round in all
            // rounds.
            Instrument.SetVelocityRange(pad, 0, {0, 0.8f + level(round, pad) / 5});
            Instrument.SetLayerAmpEnvIsOn(pad, 0, round % 2 == 0);
            Instrument.SetLoopStart(pad, 0, round);
            Instrument.SetPadFxType(pad, round % 2 == 0 ? "Lp" : "Hp");
        }
    // Joined before the player stops, so that the automation runs against a playing thread to its
    // end.
    automation.join();
    audio.Stop();
    // Nothing waits for blocks after the last edit, so this one makes sure that a block follows it
    // before the values are read.
    Host.ProcessBlock();

    EXPECT_GT(audio.BlocksHeard(), 0);
    // Round 39 is odd, so the settings that alternate end on their second choice: poly, random,
    // envelope off and "Hp".
    constexpr int Last = Rounds - 1;
    for (const int index : parameters)
        EXPECT_EQ(Host.Effect().GetParameter(&Host.Effect(), index), level(Last, index)) << "parameter " << index;
    for (int pad = 0; pad < PadCount; ++pad) {
        const engine::TDrumPad& played = Instrument.Pads()[pad];
        EXPECT_EQ(Instrument.GetKestuPar(pad, 0, instrument::pnSampleVolume), level(Last, pad)) << "pad " << pad;
        EXPECT_EQ(Instrument.GetKestuPar(pad, 0, instrument::pnSampleDecay), level(Last + 1, pad)) << "pad " << pad;
        EXPECT_EQ(played.VoiceMode(), shared::vmPoly) << "pad " << pad;
        EXPECT_EQ(played.LayerManager().LayerMode(), shared::lmRandom) << "pad " << pad;
        EXPECT_EQ(played.LayerManager().VelocityRange(0), (engine::TRangeItem{0, 0.8f + level(Last, pad) / 5}));
        EXPECT_FALSE(Layer(pad, 0)->Parameters.AmpEnvIsOn) << "pad " << pad;
        EXPECT_EQ(Layer(pad, 0)->Sample.LoopStart(), Last) << "pad " << pad;
        EXPECT_EQ(played.FxType(), "Hp") << "pad " << pad;
    }
}

/// Plays one block on its own thread whenever it is asked to, and says whether the block ended in time.
class TBlockOnCall {
public:
    explicit TBlockOnCall(test::TBlockHost& host)
        : fThread([this, &host](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  // The exchange takes the request and clears it in one step, so one request
                  // yields one block.
                  if (fAsked.exchange(false)) {
                      host.ProcessBlock(FirstNote);
                      // Counted after the block has ended, which is what Play() waits for.
                      ++fPlayed;
                  }
                  std::this_thread::yield();
              }
          })
    {}

    /// Asks for a block and waits for it, but not for ever: false when it did not come.
    bool Play()
    {
        // Read before the request is made. Read afterwards, it might already include the block
        // asked for, and the wait would run out for nothing.
        const int until = fPlayed + 1;
        fAsked = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (fPlayed < until)
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
        return true;
    }

private:
    std::atomic<bool> fAsked = false;
    std::atomic<int> fPlayed = 0;
    std::jthread fThread;
};

TEST_F(AudioThread, ABlockNeverWaitsForARestoreThatStopsAtAnyAllocation)
{
    ASSERT_TRUE(Host.SetChunk(StateFrom(0)));
    const platform::TBytes next = StateFrom(1);
    // The restore is tried with the instance switched on and switched off. The player is made anew
    // inside the loop, so its thread has ended before the next switch.
    for (const bool resumed : {true, false}) {
        Host.Dispatch(platform::TEffectRequest::SwitchOn, 0, resumed ? 1 : 0);
        TBlockOnCall audio(Host);
        // A thread that loses its core may do so at any allocation; the audio thread plays a block meanwhile.
        struct TContext {
            TBlockOnCall& Audio;
            int Stuck = 0;
        } context{audio};
        bool restored = false;
        {
            // The hook runs on the restoring thread and holds it there until the block has ended.
            // If the restore kept a lock that a block needs, Play() would give up after two
            // seconds. The inner scope removes the hook before the checks below allocate.
            const test::TAllocationHook hook(
                [](void* data) {
                    auto& held = *static_cast<TContext*>(data);
                    // After one block that did not come no more are asked for, so a failing pass
                    // costs one timeout and not one for each allocation.
                    if (held.Stuck == 0 && !held.Audio.Play())
                        ++held.Stuck;
                },
                &context);
            restored = Host.SetChunk(next);
        }
        EXPECT_TRUE(restored);
        EXPECT_EQ(context.Stuck, 0) << (resumed ? "resumed" : "suspended");
        EXPECT_THAT(LayerFiles(PadCount - 1), ElementsAre(SampleFile(PadCount))) << (resumed ? "resumed" : "suspended");
        // Puts the first state back, so that the second pass has a change to make again.
        ASSERT_TRUE(Host.SetChunk(StateFrom(0)));
    }
    // The second pass left the instance switched off.
    Host.Dispatch(platform::TEffectRequest::SwitchOn, 0, 1);
}

TEST_F(AudioThread, ARestoreThatRunsOutOfMemoryAnywhereAnswersWithTheOldStateWholeOrTheNewOne)
{
    // The two states differ in each kind of entry but the loaded flag. For 0, pad 5 has samples 05
    // and 06, volume 0.25 and trigger 60, with 2 outputs; for 3 it has samples 08 and 09, volume 1
    // and trigger 63, with 8 outputs. A half-restored mixture would thus match neither.
    const auto stateOf = [&](int first) {
        shared::TAutoFile state;
        state.AddBoolean("DrumKitInfoLoaded", true);
        state.AddString("DrumKitInfoKitName", "Kit " + std::to_string(first));
        for (const int pad : {0, 5}) {
            const std::string root = "Pad" + std::to_string(pad);
            state.AddString(root + "LayersSampleFile0", SampleFile(pad + first));
            state.AddString(root + "LayersSampleFile1", SampleFile(pad + first + 1));
            state.AddString(root + "PadName", "Pad " + std::to_string(pad + first));
            state.AddFloat(root + "Volume", 0.25f * static_cast<float>(first + 1));
        }
        state.AddInteger("NumOutputs", 2 + 2 * first);
        state.AddInteger("TriggerPad5", 60 + first);
        platform::TBytes bytes;
        state.SaveToMemoryStream(bytes);
        return bytes;
    };
    shared::GetGlobals().HostProperties.HostName = "REAPER";
    const platform::TBytes oldState = stateOf(0), newState = stateOf(3);
    ASSERT_TRUE(Host.SetChunk(oldState));
    // The comparison uses chunks that the instance itself wrote, as these need not equal byte for
    // byte the ones it was given.
    const platform::TBytes before = Host.GetChunk();
    ASSERT_TRUE(Host.SetChunk(newState));
    const platform::TBytes after = Host.GetChunk();
    ASSERT_NE(before, after);

    for (const bool resumed : {false, true}) {
        Host.Dispatch(platform::TEffectRequest::SwitchOn, 0, resumed ? 1 : 0);
        // Built in place, because its atomics and the captured `this` rule out copying or moving
        // it. At the end of the pass its destructor stops and joins the thread.
        const std::optional<TAudioThread> audio =
            resumed ? std::optional<TAudioThread>(std::in_place, Host) : std::nullopt;
        ASSERT_TRUE(Host.SetChunk(oldState));
        ASSERT_EQ(Host.GetChunk(), before);
        bool failed = true;
        // Moves the failure one allocation further with each turn, and ends at the first restore
        // that completes without meeting one.
        for (std::size_t k = 0; failed; ++k) {
            bool answer = false;
            {
                // Limited to the restore, so that GetChunk() below has its memory again.
                const test::TFailingAllocations failing(k);
                answer = Host.SetChunk(newState);
                failed = failing.Failed();
            }
            const platform::TBytes now = Host.GetChunk();
            ASSERT_EQ(now, answer ? after : before) << "failure from allocation " << k << (resumed ? ", resumed" : "");
            // A restore can succeed in spite of a failed allocation; the old state must then go
            // back for the next turn. After a refusal it is still there, as the check above has
            // just shown.
            if (answer && failed) {
                ASSERT_TRUE(Host.SetChunk(oldState));
            }
        }
    }
    Host.Dispatch(platform::TEffectRequest::SwitchOn, 0, 1);
}

} // namespace
} // namespace kestu::plugin
