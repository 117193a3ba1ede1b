#pragma once

namespace kestu::audio {

enum TGateStage { gsOff, gsAttack, gsSustain, gsRelease };

/// A gain that ramps up in a straight line when triggered and down again when released.
class TSimpleGate {
public:
    int AttackSamples() const { return fAttackSamples; }
    void SetAttackSamples(int samples);
    int ReleaseSamples() const { return fReleaseSamples; }
    void SetReleaseSamples(int samples);

    float Value() const { return fValue; }
    TGateStage Stage() const { return fStage; }

    /// Starts rising from the present value to `velocity`.
    void Trigger(float velocity);
    void Release() { fStage = gsRelease; }
    void Kill();
    /// Advances one frame and answers the new value.
    float Step();

private:
    static constexpr int DefaultRampSamples = 5;

    int fAttackSamples = DefaultRampSamples;
    int fReleaseSamples = DefaultRampSamples;
    float fAttackStepSize = 1.0f / DefaultRampSamples;
    float fReleaseStepSize = 1.0f / DefaultRampSamples;
    float fValue = 0;
    float fTargetValue = 0;
    TGateStage fStage = gsOff;
};

} // namespace kestu::audio
