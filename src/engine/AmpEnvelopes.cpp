/*
 * Computes the gain of a voice frame by frame for three kinds of envelope. Process splits a block
 * where a delayed release begins, and Run hands the rest to RunStage again and again, so that
 * several stages can pass within one block. Each class runs its own stages and leaves the others
 * to RunCommonStage. The level itself is linear or exponential and is squared only on output, so
 * it carries over between stages and blocks unshaped.
 */
#include "engine/AmpEnvelopes.h"

#include "platform/system/Numbers.h"

#include <algorithm>
#include <cmath>

namespace kestu::engine {
namespace {

/// The change per frame of a ramp between 0 and 1.
float RampStep(float frames)
{
    // A length of 1 frame or less gives a full step, which also avoids dividing by 0. 4 frames
    // give 0.25.
    return frames > 1 ? 1 / frames : 1;
}

float Cubed(double knob)
{
    return static_cast<float>(knob * knob * knob);
}

float KnobStep(float knob, float sampleRate)
{
    // A knob at 0.5 stands for 0.125 * 2 = 0.25 seconds, which is 11025 frames at 44100.
    return RampStep(Cubed(knob) * sampleRate * 2);
}

template <typename TLevel>
float Shaped(TLevel level, float velocity)
{
    return static_cast<float>(level * level * velocity);
}

std::size_t Fill(std::span<float> out, float value)
{
    std::fill(out.begin(), out.end(), value);
    return out.size();
}

/// Applies `next` to the level once per frame, until that no longer changes it. Answers the last level.
template <typename TNext>
double Approach(std::span<float> out, double level, float velocity, TNext next)
{
    // The next level depends on the level alone, so once a step changes nothing the whole block is
    // constant and can be filled.
    if (next(level) == level) {
        Fill(out, Shaped(level, velocity));
        return level;
    }
    for (float& frame : out) {
        level = next(level);
        frame = Shaped(level, velocity);
    }
    return level;
}

} // namespace

void TAmpEnvelope::Trigger(float velocity)
{
    Restart();
    fVel = velocity;
    fEnvStage = esAttack;
    fReleaseState = rsHeld;
}

void TAmpEnvelope::Release()
{
    // A second call finds another state and does not start the wait again.
    if (fReleaseState == rsHeld)
        fReleaseState = rsWaiting;
}

void TAmpEnvelope::Process(std::span<float> out)
{
    if (fReleaseState == rsWaiting) {
        // With a delay of 100 and blocks of 64, the first block leaves 36 to wait; the second runs
        // 36 frames of the current stage and then 28 of the release.
        const std::size_t waited = std::min(fReleaseDelay, out.size());
        Run(out.first(waited));
        out = out.subspan(waited);
        fReleaseDelay -= waited;
        if (!out.empty()) {
            fEnvStage = esRelease;
            fReleaseState = rsBegun;
        }
    }
    Run(out);
}

void TAmpEnvelope::Run(std::span<float> out)
{
    // Each call of RunStage must write a frame or move to another stage, or this would not end.
    while (!out.empty())
        out = out.subspan(RunStage(out));
}

template <typename TLevel, typename THasArrived>
std::size_t TAmpEnvelope::RunRamp(std::span<float> out, TLevel& level, float step, THasArrived hasArrived,
                                  TEnvStage nextStage)
{
    // Copies, because the compiler must assume that writing to `out` changes the members.
    const float velocity = fVel;
    TLevel value = level;
    for (std::size_t i = 0; i < out.size(); ++i) {
        value += step;
        if (hasArrived(value)) {
            // The overshoot is dropped: with a step of 0.3 the levels are 0.3, 0.6, 0.9 and 1, not
            // 1.2. Only ramps that end in esOff go down.
            level = nextStage == esOff ? 0 : 1;
            out[i] = Shaped(level, velocity);
            fEnvStage = nextStage;
            return i + 1;
        }
        out[i] = Shaped(value, velocity);
    }
    level = value;
    return out.size();
}

template <typename TLevel>
std::size_t TAmpEnvelope::RunCommonStage(std::span<float> out, TLevel& level, TEnvStage afterAttack)
{
    const auto isFull = [](TLevel value) { return value >= 1; };
    // Written as a negation so that a NaN level ends the release too. A level of exactly 0 has not
    // yet arrived, so the stage ends one frame later.
    const auto isBelowZero = [](TLevel value) { return !(value >= 0); };
    switch (fEnvStage) {
    case esAttack: return RunRamp(out, level, fAttackStepSize, isFull, afterAttack);
    case esRelease: return RunRamp(out, level, -fReleaseStepSize, isBelowZero, esOff);
    case esQuickRelease: return RunRamp(out, level, -fQuickReleaseStepSize, isBelowZero, esOff);
    case esOff: return Fill(out, 0);
    // Holds the level for the whole block, as TAR does in esSustain.
    default: return Fill(out, Shaped(level, fVel));
    }
}

void TAHDR::SetAttackTime(float fraction)
{
    fAttackStepSize = RampStep(fraction * fSampleLength);
}

// The clamp keeps the number within the range of the integer type. A quarter of 1000 frames gives
// 251.
void TAHDR::SetHoldTime(float fraction)
{
    // The frame that finds the time to be up still belongs to the hold.
    fHoldFrames = static_cast<std::size_t>(std::ceil(platform::Clamp(fraction * fSampleLength, 0, 0x1p31f))) + 1;
}

void TAHDR::SetDecayTime(float fraction)
{
    fDecayStepSize = RampStep(fraction * fSampleLength);
}

void TAHDR::SetReleaseTime(float fraction)
{
    fReleaseStepSize = RampStep(fraction * fSampleLength);
}

void TAHDR::SetQuickReleaseTime(float seconds)
{
    fQuickReleaseStepSize = RampStep(seconds * fSampleRate);
}

void TAHDR::Restart()
{
    fCurValue = 0;
    fHoldCount = 0;
}

std::size_t TAHDR::RunStage(std::span<float> out)
{
    if (fEnvStage == esHold)
        return RunHold(out);
    if (fEnvStage != esDecay)
        return RunCommonStage(out, fCurValue, esHold);
    const auto isSilent = [](float value) { return value <= 0; };
    return RunRamp(out, fCurValue, -fDecayStepSize, isSilent, esOff);
}

std::size_t TAHDR::RunHold(std::span<float> out)
{
    // fHoldCount carries the hold across blocks: with 251 frames and blocks of 100, the third call
    // writes 51 and Run goes on with the decay.
    const std::size_t frames = std::min(out.size(), fHoldFrames - fHoldCount);
    fHoldCount += frames;
    if (fHoldCount >= fHoldFrames)
        fEnvStage = esDecay;
    return Fill(out.first(frames), Shaped(fCurValue, fVel));
}

void TADSR::SetAttackRate(float knob)
{
    fAttackStepSize = KnobStep(knob, fSampleRate);
}

void TADSR::SetDecayRate(float knob)
{
    const double seconds = Cubed(knob) * 2.0;
    // The distance to the sustain level shrinks to 1/e, about 37 %, in this many seconds. A
    // coefficient of 0 makes the level jump to the sustain level in one frame.
    fDecayCoefficient = seconds > 0 ? std::exp(-1 / (fSampleRate * seconds)) : 0;
}

void TADSR::SetReleaseRate(float knob)
{
    fReleaseStepSize = KnobStep(knob, fSampleRate);
}

void TADSR::SetQuickReleaseRate(float knob)
{
    fQuickReleaseStepSize = KnobStep(knob, fSampleRate);
}

void TADSR::SetSustainLevel(float level)
{
    fSustainLevel = platform::ClampToUnit(level);
}

std::size_t TADSR::RunStage(std::span<float> out)
{
    return fEnvStage == esDecay ? RunDecay(out) : RunCommonStage(out, fCurValue, esDecay);
}

// Does not leave esDecay by itself: the sustain is where the decay settles. From level 1 with a
// sustain of 0.5 and a coefficient of 0.9, the levels are 0.95, 0.905 and so on. A sustain level
// changed meanwhile becomes the new target from the next call.
std::size_t TADSR::RunDecay(std::span<float> out)
{
    const double sustain = fSustainLevel;
    const double coefficient = fDecayCoefficient;
    // Each frame waits for the one before, so leaving out the two steps that a sustain of 0 does not need saves
    // more than half of the time.
    if (sustain == 0)
        fCurValue = Approach(out, fCurValue, fVel, [=](double value) { return value * coefficient; });
    else
        fCurValue =
            Approach(out, fCurValue, fVel, [=](double value) { return sustain + (value - sustain) * coefficient; });
    return out.size();
}

void TAR::SetAttackTime(float knob)
{
    fAttackStepSize = KnobStep(knob, fSampleRate);
}

void TAR::SetReleaseTime(float knob)
{
    fReleaseStepSize = KnobStep(knob, fSampleRate);
}

void TAR::SetQuickReleaseTime(float knob)
{
    fQuickReleaseStepSize = KnobStep(knob, fSampleRate);
}

std::size_t TAR::RunStage(std::span<float> out)
{
    // After the attack the level stays at 1 until a release, as esSustain has no end of its own.
    return RunCommonStage(out, fCurValue, esSustain);
}

} // namespace kestu::engine
