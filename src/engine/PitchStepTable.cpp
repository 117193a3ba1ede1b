/*
 * Holds what each pitch index adds to a read head's step at the current sample rate. The one table
 * fills itself for the standard rate when it is constructed, and BuildPitchStepTable overwrites it
 * in place, so PitchStep needs no check for an unbuilt table.
 */
#include "engine/PitchStepTable.h"

#include "audio/AbSampleClass.h"
#include "platform/system/Numbers.h"
#include "shared/Relaxed.h"

#include <array>
#include <cmath>

namespace kestu::engine {
namespace {

struct TStepTable {
    TStepTable() noexcept { Build(audio::StandardSampleRate); }

    void Build(float rate)
    {
        const double unity = audio::StandardSampleRate / rate;
        for (int index = 0; index < PitchIndexCount; ++index) {
            const double semitones = (index - NeutralPitchIndex) * 0.25;
            const double speed = static_cast<float>(std::exp2(semitones / 12) * unity);
            // Stored as a difference from the unshifted step. At 44100 Hz index 50 gives 2048 -
            // 2048 = 0, and index 98, 12 semitones up, gives 4096 - 2048 = 2048.
            Steps[index] = platform::Round(speed * HeadUnitsPerFrame) - platform::Round(unity * HeadUnitsPerFrame);
        }
    }

    std::array<shared::TRelaxed<int>, PitchIndexCount> Steps;
} StepTable;

} // namespace

void BuildPitchStepTable(float rate)
{
    StepTable.Build(rate);
}

int PitchStep(int index)
{
    return StepTable.Steps[index];
}

} // namespace kestu::engine
