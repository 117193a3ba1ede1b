/*
 * Works through the block in pieces: each channel is doubled in rate, both are multiplied by one
 * sine, and each is halved again into its old place.
 */
#include "engine/effects/KestuRingMod.h"

#include "platform/system/Numbers.h"

#include <algorithm>

namespace kestu::engine {

std::string TKestuRingMod::GetParDisplay(int index) const
{
    return TextFor(index, std::to_string(platform::Round(fRingMod.GetFreq())),
                   std::to_string(platform::Round(fRingMod.Depth() * 100)));
}

void TKestuRingMod::ParameterChanged(int index)
{
    // The cube spreads out the low frequencies: 0.5 gives 0.125 * 20000 = 2500 Hz.
    constexpr float HighestFreq = 20000;
    const float value = GetParameter(index);
    if (index == 0)
        fRingMod.SetFreq(value * value * value * HighestFreq);
    else
        fRingMod.SetDepth(value);
}

void TKestuRingMod::Process(std::span<float> left, std::span<float> right)
{
    // Each frame becomes two, so a piece is 256 / 2 = 128 frames, and a block of 300 runs as 128,
    // 128 and 44. Filters and oscillator keep their state from piece to piece, so the cuts leave
    // no seam.
    constexpr std::size_t Piece = TModRingMod::MaxFrames / 2;
    std::array<float, 2 * Piece> leftBuffer;
    std::array<float, 2 * Piece> rightBuffer;
    for (std::size_t done = 0; done < left.size(); done += Piece) {
        const std::size_t frames = std::min(Piece, left.size() - done);
        const auto doubledLeft = std::span(leftBuffer).first(2 * frames);
        const auto doubledRight = std::span(rightBuffer).first(2 * frames);
        fUpLeft.Process(left.subspan(done, frames), doubledLeft);
        fUpRight.Process(right.subspan(done, frames), doubledRight);
        fRingMod.Process(doubledLeft, doubledRight);
        fDownLeft.Process(doubledLeft, left.subspan(done, frames));
        fDownRight.Process(doubledRight, right.subspan(done, frames));
    }
}

} // namespace kestu::engine
