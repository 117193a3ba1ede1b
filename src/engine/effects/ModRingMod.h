#pragma once

#include "engine/effects/ModWaveTable.h"
#include "shared/Relaxed.h"

#include <cstddef>

namespace kestu::engine {

/// Multiplies two channels by a sine whose gain swings between 1 - 2 * depth and 1.
/// Frequency and depth may be read from any thread.
class TModRingMod {
public:
    /// The most frames that one call takes.
    static constexpr std::size_t MaxFrames = 256;

    explicit TModRingMod(float sampleRate);

    void UpdateSampleRate(float sampleRate) { fLfo.UpdateSampleRate(sampleRate); }
    float GetFreq() const { return fFreq; }
    void SetFreq(float hertz);
    float Depth() const { return fDepth; }
    void SetDepth(float depth) { fDepth = depth; }
    void Process(std::span<float> left, std::span<float> right);

private:
    TModLfo fLfo;
    shared::TRelaxed<float> fFreq{100.0f};
    shared::TRelaxed<float> fDepth{0.5f};
};

} // namespace kestu::engine
