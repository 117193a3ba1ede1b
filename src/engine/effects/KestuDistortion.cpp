/*
 * Rounds each value's size to a grid set by parameter 1, then mixes it with its square root by
 * parameter 0.
 */
#include "engine/effects/KestuDistortion.h"

#include <cmath>

namespace kestu::engine {

TKestuDistortion::TKestuDistortion()
{
    // Starts at 1 * 23 + 1 = 24 bits.
    SetParameter(1, 1);
}

void TKestuDistortion::ParameterChanged(int /*index*/)
{
    const float bitDepth = GetParameter(1) * 23 + 1;
    fMultFactor = static_cast<float>(std::exp2(double{bitDepth}));
}

void TKestuDistortion::Process(std::span<float> left, std::span<float> right)
{
    const float shape = GetParameter(0);
    const float multFactor = fMultFactor;
    const float divFactor = 1 / multFactor;
    for (const std::span<float> channel : {left, right})
        for (float& value : channel) {
            // With parameter 1 at 0 the factor is 2: a size of 0.3 becomes rint(0.6) / 2 = 0.5.
            const float size = std::rint(std::abs(value) * multFactor) * divFactor;
            value = std::copysign(std::sqrt(size) * shape + size * (1 - shape), value);
        }
}

} // namespace kestu::engine
