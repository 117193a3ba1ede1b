#pragma once

#include "engine/effects/PolyPhaseFilter.h"

/// Doubling and halving the rate of one channel. `doubled` is twice as long as the other signal.
namespace kestu::engine {

class TModUpSample2x {
public:
    void Process(std::span<const float> in, std::span<float> doubled);

private:
    THalfBandFilter fFilter{4, false};
};

class TModDownSample2x {
public:
    /// Filters `doubled` in place on the way.
    void Process(std::span<float> doubled, std::span<float> out);

private:
    THalfBandFilter fFilter{4, false};
};

} // namespace kestu::engine
