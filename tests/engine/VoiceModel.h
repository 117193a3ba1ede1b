/*
 * Computes the output of a single voice. TVoice::Process adds the voice to the caller's buffers:
 * per frame it blends two neighbouring sample frames, scales them by TAmp::Next, and lets
 * TPitch::NextIndex bend how far the position moves. Position, envelopes and start delay carry
 * over from call to call. The pad's pitch and the checks for a finished or run-out voice are
 * settled once per block, so the result depends on how the frames are cut into blocks.
 */
#pragma once

#include "engine/LayerData.h"

#include <algorithm>
#include <cmath>

/// What a voice must sound like, worked out one frame at a time with no regard for speed, and sharing no arithmetic
/// with the engine.
namespace kestu::engine::model {

inline int Nearest(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// AHDR times are fractions of the sample's length. For ADSR and AR, an attack or release knob is
// cubed and doubled to give seconds, so 0.5 is 0.25 s, or 11025 frames at 44100. AR serves a layer
// whose envelope is off, with fixed short fades.
struct TAmp {
    enum { Off, Attack, Hold, Decay, Sustain, Release, Quick } Stage = Attack;
    enum { AHDR, ADSR, AR } Kind;
    float Gain, AttackStep, DecayStep = 0, ReleaseStep, QuickStep, HoldFrames = 0;
    double Value = 0, Coefficient = 0, SustainLevel = 0;
    int HoldCount = 0, ReleaseDelay = 0;
    bool Released = false;

    TAmp(const TLayerPar& par, float length, float rate, float gain)
        : Kind(!par.AmpEnvIsOn                    ? AR
               : par.AmpEnvType == shared::aeAHDR ? AHDR
                                                  : ADSR),
          Gain(gain)
    {
        const auto step = [](float frames) { return frames == 0 ? 1 : std::min(1 / frames, 1.0f); };
        const auto cube = [](float knob) { return static_cast<float>(std::pow(double{knob}, 3)); };
        const auto knobStep = [&](float knob) { return step(cube(knob) * rate * 2); };
        AttackStep = Kind == AHDR ? step(par.AmpAttack * length) : Kind == ADSR ? knobStep(par.AmpAttack) : 1;
        ReleaseStep =
            Kind == AHDR ? step(par.AmpRelease * length) : knobStep(Kind == ADSR ? par.AmpRelease.Get() : 0.05f);
        QuickStep = Kind == AHDR ? step(0.2f * rate) : knobStep(Kind == ADSR ? 0.2f : 0.1f);
        DecayStep = step(par.AmpDecay * length);
        HoldFrames = par.AmpHold * length;
        // The floor keeps the divisor above zero for a decay of 0, when the factor becomes 0 and
        // the level drops to sustain in one frame.
        Coefficient = std::exp(-1 / (rate * std::max(cube(par.AmpDecay) * 2.0, 1e-12)));
        SustainLevel = par.AmpSustain;
    }

    // ADSR sums in double while the other kinds round to float at each step, which can shift the
    // frame where a stage ends.
    void Add(float step) { Value = Kind == ADSR ? Value + step : static_cast<float>(Value) + step; }

    float Next()
    {
        // The counter passes zero once, so Release is entered once and a later Off or Quick stays.
        if (Released && ReleaseDelay-- == 0)
            Stage = Release;
        if (Stage == Attack) {
            Add(AttackStep);
            if (Value >= 1)
                Stage = Kind == AHDR ? Hold : Kind == ADSR ? Decay : Sustain;
        } else if (Stage == Hold) {
            // The count is tested before it grows: 3 hold frames give 4 frames in Hold, and 0
            // gives 1.
            if (static_cast<float>(HoldCount++) >= HoldFrames)
                Stage = Decay;
        } else if (Stage == Decay && Kind == ADSR) {
            Value = SustainLevel + (Value - SustainLevel) * Coefficient;
        } else if (Stage == Decay || Stage == Release || Stage == Quick) {
            Add(Stage == Decay ? -DecayStep : Stage == Release ? -ReleaseStep : -QuickStep);
            if (Value < 0 || (Value == 0 && Stage == Decay))
                Stage = Off;
        }
        Value = std::clamp(Value, 0.0, 1.0);
        const auto single = static_cast<float>(Value);
        return Kind == ADSR ? static_cast<float>(Value * Value * Gain) : single * single * Gain;
    }
};

struct TPitch {
    int Values[3] = {};
    int Steps[2] = {};
    int Segment = 2, Phase = 0;

    TPitch(const TLayerPar& par, float length)
    {
        Values[0] = Nearest(par.L1 * 4096);
        Values[1] = Nearest(par.L2 * 4096);
        Steps[0] = Nearest(524288.0 / Nearest(par.T1 * length + 1));
        Steps[1] = Nearest(524288.0 / Nearest(par.T2 * length + 1));
        Segment = par.PitchEnvIsOn ? 0 : 2;
    }

    int NextIndex()
    {
        if (Segment == 2)
            return 50;
        // Phase >> 7 runs from 0 to 4096. An L1 of 0.5 starts at 2048 * 4096 and comes out as
        // index 75; steps are a quarter of a semitone around 50, so that is a shift of +6.25.
        const int level = (4096 - (Phase >> 7)) * Values[Segment] + (Phase >> 7) * Values[Segment + 1];
        if (Phase >= 524288) {
            Phase = 0;
            ++Segment;
        } else {
            Phase = std::min(Phase + Steps[Segment], 524288);
        }
        return static_cast<int>((static_cast<unsigned>(level + (1 << 24)) * 50) >> 24);
    }
};

class TVoice {
public:
    TVoice(const TLayerData& layer, float rate, float gain)
        : Amp(layer.Parameters, static_cast<float>(layer.Sample.SampleFrames()), rate, gain), fSample(layer.Sample),
          fPar(layer.Parameters), fPitch(fPar, static_cast<float>(fSample.SampleFrames())), fBase(44100 / rate),
          fStart(std::min(fSample.LoopStart(), fSample.LoopEnd())),
          fEnd(std::max(fSample.LoopStart(), fSample.LoopEnd())), fMain(fPar.IsSampleReversed ? fEnd : fStart),
          fDelay(Nearest(fPar.SampleOffset * rate * 0.5))
    {
        // Release waits as many sounding frames as the start was delayed, so that the offset does
        // not shorten the note.
        Amp.ReleaseDelay = fDelay;
    }

    TAmp Amp;
    bool Active = true;

    /// `padPitch`, `padVolume` and `balance` are the pad's settings during the block.
    void Process(float* outLeft, float* outRight, int frames, float padPitch, float padVolume, float balance,
                 float globalVolume)
    {
        const int first = std::min(fDelay, frames);
        fDelay -= first;
        if (!Active || first == frames)
            return;
        const bool reversed = fPar.IsSampleReversed;
        const int step = Nearest(std::pow(2.0, (padPitch + fPar.SamplePitch) / 12.0) * fBase * 2048);
        const float phase = fPar.PhaseFlip ? -1 : 1;
        const float normalise = fPar.IsNormalised ? 1 / audio::GetSamplePeak(fSample) : 1;
        const float c = balance * 2 - 1;
        bool moves = true;
        for (int i = first; i < frames; ++i) {
            const int n =
                reversed ? fMain - (fSmall >> 11) : std::min(fMain + (fSmall >> 11), fSample.SampleFrames() - 2);
            const float f = static_cast<float>(fSmall & 2047) / 2048;
            const float envelope = Amp.Next();
            const auto channel = [&](std::span<const float> data, float pan) {
                const float value = (1 - f) * data[std::max(n, 0)] + f * data[std::max(reversed ? n - 1 : n + 1, 0)];
                return value * envelope * phase * globalVolume * (std::sqrt(pan) * fPar.SampleVolume * padVolume) *
                       normalise;
            };
            const float left = channel(fSample.LeftBuffer(), 1 - fPar.SamplePan());
            const float right = channel(fSample.RightBuffer(), fPar.SamplePan());
            outLeft[i] += left * (c > 0 ? 1 - c : 1) + right * (c < 0 ? -c : 0);
            outRight[i] += left * (c > 0 ? c : 0) + right * (c < 0 ? 1 + c : 1);

            const auto speed = static_cast<float>(std::pow(2.0, (fPitch.NextIndex() * 0.25 - 12.5) / 12) * fBase);
            moves = reversed ? n > fStart : n + 2 < fEnd;
            // The envelope's shift is added to the step, not multiplied: 12 semitones up at rate
            // 44100 add 2048 whatever the step is. The minimum of 1 keeps the position moving
            // forward through the sample.
            if (moves)
                fSmall += std::max(step + Nearest(speed * 2048) - Nearest(fBase * 2048), 1);
        }
        fMain += reversed ? -(fSmall >> 11) : fSmall >> 11;
        fSmall &= 2047;
        // Active is read first, so a voice that has run out of sample stays active, holds its last
        // position and fades in Quick from the next block on.
        Active = Amp.Stage != TAmp::Off;
        if (!moves)
            Amp.Stage = TAmp::Quick;
    }

private:
    // The voice holds references, so the layer must outlive it. fPitch has to stay below fSample
    // and fPar, which it reads while being set up.
    const audio::TAbSampleClass& fSample;
    const TLayerPar& fPar;
    TPitch fPitch;
    float fBase;
    int fStart, fEnd, fMain, fSmall = 0, fDelay;
};

} // namespace kestu::engine::model
