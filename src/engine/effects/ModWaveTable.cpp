/*
 * Plays a sine from a table with an integer phase. Process adds the step, splits the phase into a
 * table index and a remainder, and moves along the stored slope by that remainder.
 */
#include "engine/effects/ModWaveTable.h"

#include "platform/system/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestu::engine {
namespace {

constexpr int PhaseUnitsPerValue = 2048;
constexpr int LfoTableLength = 512;

const TModWaveTable& SharedSineTable()
{
    // Built on first use, which C++ makes thread-safe, and kept until the program ends, so
    // oscillators can go on borrowing it.
    static const TModWaveTable table = [] {
        TModWaveTable sine;
        BuildSineTable(sine, LfoTableLength);
        return sine;
    }();
    return table;
}

} // namespace

void TModWaveTable::CalcDeltaValues()
{
    DeltaValues.resize(WaveData.size());
    for (std::size_t i = 0; i < WaveData.size(); ++i)
        DeltaValues[i] = WaveData[(i + 1) % WaveData.size()] - WaveData[i];
}

void BuildSineTable(TModWaveTable& table, int length)
{
    // A sine's second difference is proportional to its value.
    const double angle = static_cast<float>(2 * std::numbers::pi / length);
    const auto curvature = static_cast<float>(-4 * std::sin(angle / 2) * std::sin(angle / 2));
    // The first step from 0, so entry 1 is sin(angle).
    auto slope = static_cast<float>(std::sin(angle));
    float value = 0;
    table.WaveData.resize(length);
    for (float& entry : table.WaveData) {
        entry = value;
        slope += curvature * value;
        value += slope;
    }
    table.CalcDeltaValues();
}

void TModWaveTableOsc::UpdateSampleRate(float sampleRate)
{
    fSampleRate = sampleRate;
    // The step depends on the sample rate, so it is worked out again to keep the pitch.
    SetFreq(fFreq);
}

// A period of the shared sine is 512 * 2048 = 1048576 units. At a rate of 88200 Hz, 100 Hz gives a
// step of 1188.9, rounded to 1189.
void TModWaveTableOsc::SetFreq(float hertz)
{
    fFreq = hertz;
    // Above the sample rate a step spans whole periods, which are dropped to keep the phase in the table.
    fStepSize = std::max(platform::Round(double{hertz} * LoopEnd() / fSampleRate), 0) % LoopEnd();
}

void TModWaveTableOsc::Process(std::span<float> out)
{
    const int loopEnd = LoopEnd();
    for (float& value : out) {
        fPos += fStepSize;
        // The step is always shorter than the loop, so one subtraction is enough.
        if (fPos >= loopEnd)
            fPos -= loopEnd;
        // A phase of 3072 gives index 1 and fraction 0.5, halfway from entry 1 to entry 2.
        const int index = fPos / PhaseUnitsPerValue;
        const float fraction = static_cast<float>(fPos % PhaseUnitsPerValue) / PhaseUnitsPerValue;
        value = fraction * fWaveTable.DeltaValues[index] + fWaveTable.WaveData[index];
    }
}

int TModWaveTableOsc::LoopEnd() const
{
    return static_cast<int>(fWaveTable.WaveData.size()) * PhaseUnitsPerValue;
}

TModLfo::TModLfo(float sampleRate) : TModWaveTableOsc(SharedSineTable(), sampleRate) {}

} // namespace kestu::engine
