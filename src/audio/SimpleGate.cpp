/*
 * Steps a gain along straight ramps, one frame per call: the setters turn ramp lengths into step
 * sizes, Trigger and Kill set the stage, and Step moves the value accordingly.
 */
#include "audio/SimpleGate.h"

namespace kestu::audio {
namespace {

float GateStepSize(int samples)
{
    // A length of zero or less gives the whole ramp in one step.
    return samples > 0 ? 1.0f / static_cast<float>(samples) : 1.0f;
}

} // namespace

void TSimpleGate::SetAttackSamples(int samples)
{
    fAttackSamples = samples;
    fAttackStepSize = GateStepSize(samples);
}

void TSimpleGate::SetReleaseSamples(int samples)
{
    fReleaseSamples = samples;
    fReleaseStepSize = GateStepSize(samples);
}

void TSimpleGate::Trigger(float velocity)
{
    fStage = gsAttack;
    fTargetValue = velocity;
}

void TSimpleGate::Kill()
{
    fStage = gsOff;
    fValue = 0;
}

float TSimpleGate::Step()
{
    if (fStage == gsAttack) {
        // Scaling by the target keeps the length independent of velocity: 5 samples to 0.5 add 0.1
        // each.
        fValue += fAttackStepSize * fTargetValue;
        if (fValue >= fTargetValue) {
            fValue = fTargetValue;
            fStage = gsSustain;
        }
    } else if (fStage == gsRelease) {
        fValue -= fTargetValue * fReleaseStepSize;
        if (fValue <= 0)
            Kill();
    }
    return fValue;
}

} // namespace kestu::audio
