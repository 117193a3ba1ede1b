#pragma once

namespace kestu::engine {

/// A voice's read head counts in 2048ths of a frame.
inline constexpr int HeadFractionBits = 11;
inline constexpr int HeadUnitsPerFrame = 1 << HeadFractionBits;

/// The pitch envelope speaks in table indexes: quarter semitones around the neutral one.
inline constexpr int NeutralPitchIndex = 50;
inline constexpr int PitchIndexCount = 2 * NeutralPitchIndex + 1;

/// Refills the step table that all voices of the process share. It starts out built for
/// 44100 Hz. Any thread.
void BuildPitchStepTable(float rate);

/// What an index below PitchIndexCount adds to the read head's step.
int PitchStep(int index);

} // namespace kestu::engine
