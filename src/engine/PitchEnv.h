#pragma once

#include <span>

namespace kestu::engine {

/// Glides from a first level to a second one and on to 0, in integer arithmetic. Levels are held
/// to -1..1; times are fractions of the sample's length, which is set first.
class TPitchEnv {
public:
    void SetSampleLength(int frames) { fSampleLength = static_cast<float>(frames); }
    void SetPitchOne(float level);
    void SetPitchTwo(float level);
    void SetTimeOne(float fraction);
    void SetTimeTwo(float fraction);

    void Trigger();
    void Kill();
    /// From here on the envelope stays at level 0.
    bool IsIdle() const { return fSegment == sgIdle; }

    /// Writes indexes into the pitch step table.
    void IProcess(std::span<int> out);
    /// Writes the levels themselves.
    void Process(std::span<float> out);

private:
    enum TSegment { sgFirst, sgSecond, sgIdle };

    int PhaseStepFor(float fraction) const;
    void Enter(TSegment segment, int from, int to, int phaseStep);
    int NextLevel();

    float fSampleLength = 0;
    int fPitchOne = 0;
    int fPitchTwo = 0;
    int fPhaseStepOne = 0;
    int fPhaseStepTwo = 0;

    TSegment fSegment = sgIdle;
    int fFrom = 0;
    int fTo = 0;
    int fPhase = 0;
    int fPhaseStep = 0;
};

} // namespace kestu::engine
