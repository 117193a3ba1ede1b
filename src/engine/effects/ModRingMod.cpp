/*
 * Fills a buffer with the sine and applies it to both channels as a gain.
 */
#include "engine/effects/ModRingMod.h"

#include <array>

namespace kestu::engine {

TModRingMod::TModRingMod(float sampleRate) : fLfo(sampleRate)
{
    fLfo.SetFreq(fFreq);
}

void TModRingMod::SetFreq(float hertz)
{
    fFreq = hertz;
    fLfo.SetFreq(hertz);
}

void TModRingMod::Process(std::span<float> left, std::span<float> right)
{
    // Bounds the block: left may hold at most MaxFrames values, and right must be as long.
    std::array<float, MaxFrames> sine;
    fLfo.Process(std::span(sine).first(left.size()));
    const float depth = fDepth;
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Depth 0 leaves a gain of 1, and depth 0.5 swings it between 0 and 1.
        const float gain = sine[i] * depth + (1 - depth);
        left[i] *= gain;
        right[i] *= gain;
    }
}

} // namespace kestu::engine
