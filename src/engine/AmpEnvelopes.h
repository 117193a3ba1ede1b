#pragma once

#include <cstddef>
#include <span>

namespace kestu::engine {

enum TEnvStage { esOff, esAttack, esHold, esDecay, esSustain, esRelease, esQuickRelease };

/// What the three amplitude envelopes share: the stages, the delayed release and the ramps.
/// Each puts out level^2 * velocity. A time that is not above 0 passes in one frame.
class TAmpEnvelope {
public:
    virtual ~TAmpEnvelope() = default;

    /// Starts the attack from level 0.
    void Trigger(float velocity);
    /// Begins the release once ReleaseDelay more frames have been processed. Counts only once.
    void Release();
    void QuickRelease() { fEnvStage = esQuickRelease; }
    void Kill() { fEnvStage = esOff; }
    void Process(std::span<float> out);

    TEnvStage EnvStage() const { return fEnvStage; }
    void SetReleaseDelay(std::size_t frames) { fReleaseDelay = frames; }

protected:
    virtual void Restart() = 0;
    /// Writes frames of the current stage until it ends or `out` is full; answers how many.
    virtual std::size_t RunStage(std::span<float> out) = 0;

    /// Adds `step` to the level in each frame until it has arrived at 0 or 1.
    template <typename TLevel, typename THasArrived>
    std::size_t RunRamp(std::span<float> out, TLevel& level, float step, THasArrived hasArrived, TEnvStage nextStage);
    /// Runs the stages that differ only in the precision of the level.
    template <typename TLevel>
    std::size_t RunCommonStage(std::span<float> out, TLevel& level, TEnvStage afterAttack);

    TEnvStage fEnvStage = esOff;
    float fVel = 0;
    float fAttackStepSize = 1;
    float fReleaseStepSize = 1;
    float fQuickReleaseStepSize = 1;

private:
    void Run(std::span<float> out);

    enum TReleaseState { rsHeld, rsWaiting, rsBegun } fReleaseState = rsHeld;
    std::size_t fReleaseDelay = 0;
};

/// Attack, hold and decay to silence, in fractions of the sample's length. Set the length first.
class TAHDR final : public TAmpEnvelope {
public:
    void SetSampleRate(float rate) { fSampleRate = rate; }
    void SetSampleLength(int frames) { fSampleLength = static_cast<float>(frames); }
    void SetAttackTime(float fraction);
    void SetHoldTime(float fraction);
    void SetDecayTime(float fraction);
    void SetReleaseTime(float fraction);
    void SetQuickReleaseTime(float seconds);

private:
    void Restart() override;
    std::size_t RunStage(std::span<float> out) override;
    std::size_t RunHold(std::span<float> out);

    float fSampleRate = 44100;
    float fSampleLength = 0;
    float fDecayStepSize = 1;
    std::size_t fHoldFrames = 0;
    std::size_t fHoldCount = 0;
    float fCurValue = 0;
};

/// A linear attack and release around an exponential decay to the sustain level. Rates are knob
/// values that stand for value^3 * 2 seconds. Set the sample rate first.
class TADSR final : public TAmpEnvelope {
public:
    void SetSampleRate(float rate) { fSampleRate = rate; }
    void SetAttackRate(float knob);
    void SetDecayRate(float knob);
    void SetSustainLevel(float level);
    void SetReleaseRate(float knob);
    void SetQuickReleaseRate(float knob);

private:
    void Restart() override { fCurValue = 0; }
    std::size_t RunStage(std::span<float> out) override;
    std::size_t RunDecay(std::span<float> out);

    float fSampleRate = 44100;
    float fSustainLevel = 0;
    double fDecayCoefficient = 0;
    double fCurValue = 0;
};

/// Full level from the attack to the release: for a layer whose envelope is switched off. Times are
/// knob values as in TADSR. Set the sample rate first.
class TAR final : public TAmpEnvelope {
public:
    void SetSampleRate(float rate) { fSampleRate = rate; }
    void SetAttackTime(float knob);
    void SetReleaseTime(float knob);
    void SetQuickReleaseTime(float knob);

private:
    void Restart() override { fCurValue = 0; }
    std::size_t RunStage(std::span<float> out) override;

    float fSampleRate = 44100;
    float fCurValue = 0;
};

} // namespace kestu::engine
