/*
 * Measures the engine without the plug-in around it: many pad voices at once, voices in decay, and
 * single insert effects. A player class loads one sample into each pad and offers silencing,
 * hitting, rendering and a check for sound, which MeasureVoices is handed together with the work
 * to do. The effects run on a bare module instead. The table at the end turns pairs of these
 * benchmarks into ratios, some of them against FluidSynth.
 */
#include "Ratio.h"
#include "VoiceWork.h"
#include "engine/DrumPad.h"
#include "engine/PitchStepTable.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace kestu::bench {
namespace {

class TPadPlayer {
public:
    explicit TPadPlayer(const TVoiceWork& work)
    {
        engine::BuildPitchStepTable(work.HostRate);
        for (int i = 0; i < work.Pads; ++i) {
            audio::TAbSampleClass sample;
            sample.Init(2, work.SampleFrames, audio::StandardSampleRate, 32);
            // The copies do not check for room, so a signal must not be longer than the
            // SampleFrames that Init was given.
            std::ranges::copy(WorkSignal(i, 0), sample.MutableLeftBuffer().begin());
            std::ranges::copy(WorkSignal(i, 1), sample.MutableRightBuffer().begin());

            engine::TDrumPad& pad = Pads.emplace_back(work.HostRate);
            pad.ResetParameters();
            pad.SetBufferSize(work.BlockSize);
            pad.SetPitch(static_cast<float>(work.Semitones));
            // A pad without its layer would render nothing and look very fast, so the run stops
            // here.
            if (!pad.LayerManager().LoadFromSample(sample, 0, work.SampleFrames))
                throw std::runtime_error("The pad took no layer.");
        }
    }

    void Silence()
    {
        for (engine::TDrumPad& pad : Pads)
            pad.Kill();
    }

    void HitEveryPad()
    {
        for (engine::TDrumPad& pad : Pads)
            pad.Trigger(0.8f, 0, false);
    }

    void RenderBlock()
    {
        // All pads are handed the same two buffers, so these are cleared once per block, before
        // the first pad and not between pads.
        fLeft.fill(0);
        fRight.fill(0);
        for (engine::TDrumPad& pad : Pads)
            pad.Process(fLeft, fRight);
    }

    // Asks the last pad alone and takes it to stand for the others, which are loaded and hit
    // alike.
    bool IsSounding() const { return Pads.back().Active(); }

    // A deque builds each pad in place and does not move those already there when it grows, as a
    // vector would.
    std::deque<engine::TDrumPad> Pads;

private:
    std::array<float, TVoiceWork::BlockSize> fLeft{}, fRight{};
};

void PadVoices(benchmark::State& state, const TVoiceWork& work)
{
    TPadPlayer player(work);
    MeasureVoices(state, work, player);
}
BENCHMARK_CAPTURE(PadVoices, Pitched, PitchedWork);
BENCHMARK_CAPTURE(PadVoices, Unity, UnityWork);
// Rate and pitch are those of PitchedWork and only the third value differs, so comparing the two
// shows how the cost per voice changes with the number of voices.
BENCHMARK_CAPTURE(PadVoices, Quarter, (TVoiceWork{PitchedWork.HostRate, PitchedWork.Semitones, 4}));

/// The lower knob value lets the level fall through the subnormal numbers while the time is taken.
void DecayingVoices(benchmark::State& state, float decayKnob)
{
    TPadPlayer player(PitchedWork);
    for (engine::TDrumPad& pad : player.Pads) {
        const auto par = pad.CurLayerPar();
        par->AmpEnvIsOn = true;
        par->AmpEnvType = shared::aeADSR;
        par->AmpDecay = decayKnob;
        // With no sustain level to rest at, the envelope goes on falling towards silence.
        par->AmpSustain = 0.0f;
    }
    MeasureVoices(state, PitchedWork, player);
}
BENCHMARK_CAPTURE(DecayingVoices, Loud, 1.0f);
BENCHMARK_CAPTURE(DecayingVoices, Faint, 0.26f);

void InsertEffect(benchmark::State& state, const char* type)
{
    engine::TKestuFxModule module(48000);
    module.SetFxType(type);
    module.SetParameter(0, 0.4f);
    module.SetParameter(1, 0.6f);
    const std::vector<float> signal = WorkSignal(0, 0);
    std::array<float, TVoiceWork::BlockSize> left{}, right{};
    for (auto _ : state) {
        // Process works in place, so the input is written afresh each round; otherwise the effect
        // would be fed its own output and, after many rounds, a quite different signal.
        std::copy_n(signal.begin(), left.size(), left.begin());
        right = left;
        module.Process(left, right);
    }
    // Counts frames, not samples of both channels, so the cost is that of one stereo frame.
    state.SetItemsProcessed(state.iterations() * TVoiceWork::BlockSize);
}
BENCHMARK_CAPTURE(InsertEffect, Distortion, "Distortion");
BENCHMARK_CAPTURE(InsertEffect, Lp, "Lp");
BENCHMARK_CAPTURE(InsertEffect, Hp, "Hp");
BENCHMARK_CAPTURE(InsertEffect, RingMod, "RingMod");
BENCHMARK_CAPTURE(InsertEffect, HardClip, "H Clip");

// A ratio divides the first benchmark's cost by the second's. For a speed, the rival therefore
// comes first: if FluidSynth needs 12 ns per item and the pads need 2, the result is 6, which just
// meets AtLeast(6). Names have to match the registered benchmarks exactly, or the row is reported
// as failed.
const TRatio EngineRatios[] = {
    {"Voices: speed against FluidSynth, 256 voices a semitone up at 48 kHz", "FluidSynthVoices/Pitched",
     "PadVoices/Pitched", AtLeast(6)},
    {"Voices: speed against FluidSynth, 256 voices unpitched at 44.1 kHz", "FluidSynthVoices/Unity", "PadVoices/Unity",
     AtLeast(12)},
    {"Voices: cost per voice of 256 against 64", "PadVoices/Pitched", "PadVoices/Quarter", AtMost(1.2)},
    {"Voices: cost of a decay far below hearing against a loud one", "DecayingVoices/Faint", "DecayingVoices/Loud",
     AtMost(1.1)},
    {"Voices: cost of a decaying voice against a steady one", "DecayingVoices/Loud", "PadVoices/Pitched"},
    {"Effects: distortion, in pitched voices", "InsertEffect/Distortion", "PadVoices/Pitched"},
    {"Effects: low-pass, in pitched voices", "InsertEffect/Lp", "PadVoices/Pitched"},
    {"Effects: high-pass, in pitched voices", "InsertEffect/Hp", "PadVoices/Pitched"},
    {"Effects: ring modulator, in pitched voices", "InsertEffect/RingMod", "PadVoices/Pitched"},
    {"Effects: hard clipper, in pitched voices", "InsertEffect/HardClip", "PadVoices/Pitched"},
};

} // namespace
} // namespace kestu::bench
