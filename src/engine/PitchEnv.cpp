/*
 * Runs a pitch glide of two segments, one value per output frame, and then rests at 0. The setters
 * turn levels and times into integers; Trigger copies those of the first segment into the running
 * state, and NextLevel enters the second when the first is over. IProcess and Process both draw on
 * NextLevel, so a call to either moves the same envelope on.
 */
#include "engine/PitchEnv.h"

#include "engine/PitchStepTable.h"
#include "platform/system/Numbers.h"

#include <algorithm>

namespace kestu::engine {
namespace {

constexpr int PointScale = 1 << 12; // a point's level of 1, and the weights between two points
constexpr int LevelBits = 24;       // so their product has this many fraction bits
constexpr int SegmentEnd = 1 << 19; // the phase at which a segment is complete

int PointValue(float level)
{
    return std::clamp(platform::Round(level * PointScale), -PointScale, PointScale);
}

} // namespace

void TPitchEnv::SetPitchOne(float level)
{
    fPitchOne = PointValue(level);
}

void TPitchEnv::SetPitchTwo(float level)
{
    fPitchTwo = PointValue(level);
}

void TPitchEnv::SetTimeOne(float fraction)
{
    fPhaseStepOne = PhaseStepFor(fraction);
}

void TPitchEnv::SetTimeTwo(float fraction)
{
    fPhaseStepTwo = PhaseStepFor(fraction);
}

void TPitchEnv::Trigger()
{
    Enter(sgFirst, fPitchOne, fPitchTwo, fPhaseStepOne);
}

void TPitchEnv::Kill()
{
    Enter(sgIdle, 0, 0, 0);
}

void TPitchEnv::IProcess(std::span<int> out)
{
    // Levels -1, 0 and 1 give indexes 0, 50 and 100. The largest product, 2 * 2^24 * 50 =
    // 1677721600, still fits in an int.
    for (int& index : out)
        index = ((NextLevel() + (1 << LevelBits)) * NeutralPitchIndex) >> LevelBits;
}

void TPitchEnv::Process(std::span<float> out)
{
    for (float& level : out)
        level = static_cast<float>(NextLevel()) / (1 << LevelBits);
}

int TPitchEnv::PhaseStepFor(float fraction) const
{
    // At least one frame, so the division is defined. Half of a 1000-frame sample gives 501 frames
    // and a step of 524288 / 501, rounded to 1046.
    const int frames = std::max(platform::Round(fraction * fSampleLength + 1), 1);
    return platform::Round(static_cast<double>(SegmentEnd) / frames);
}

void TPitchEnv::Enter(TSegment segment, int from, int to, int phaseStep)
{
    fSegment = segment;
    fFrom = from;
    fTo = to;
    fPhase = 0;
    fPhaseStep = phaseStep;
}

int TPitchEnv::NextLevel()
{
    // The divisor is 128, so the weight runs from 0 to 4096. Halfway from level 1 to 0 it is 2048,
    // and the result 2048 * 4096 is 0.5 with 24 fraction bits.
    const int weight = fPhase / (SegmentEnd / PointScale);
    const int level = (PointScale - weight) * fFrom + weight * fTo;
    // The phase stops exactly at SegmentEnd, so the end level itself is put out once before the
    // next segment starts.
    if (fPhase < SegmentEnd)
        fPhase = std::min(fPhase + fPhaseStep, SegmentEnd);
    else if (fSegment == sgFirst)
        Enter(sgSecond, fTo, 0, fPhaseStepTwo);
    else
        Kill();
    return level;
}

} // namespace kestu::engine
