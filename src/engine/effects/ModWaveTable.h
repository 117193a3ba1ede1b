#pragma once

#include <span>
#include <vector>

namespace kestu::engine {

/// One period of a wave, with the slope from each value to the next.
struct TModWaveTable {
    /// The last slope leads back to the first value.
    void CalcDeltaValues();

    std::vector<float> WaveData;
    std::vector<float> DeltaValues;
};

void BuildSineTable(TModWaveTable& table, int length);

/// Reads a table round and round with a fixed-point phase and linear interpolation.
class TModWaveTableOsc {
public:
    /// The table is borrowed.
    TModWaveTableOsc(const TModWaveTable& table, float sampleRate) : fWaveTable(table), fSampleRate(sampleRate) {}

    void UpdateSampleRate(float sampleRate);
    void SetFreq(float hertz);
    /// The phase advances before each value is read.
    void Process(std::span<float> out);

private:
    int LoopEnd() const;

    const TModWaveTable& fWaveTable;
    float fSampleRate;
    float fFreq = 0;
    int fStepSize = 1;
    int fPos = 0;
};

/// A sine oscillator. All share one table.
class TModLfo : public TModWaveTableOsc {
public:
    explicit TModLfo(float sampleRate);
};

} // namespace kestu::engine
