#include "engine/SignalGuards.h"

#include <cmath>

namespace kestu::engine {
namespace {

// Every float from this size up is a multiple of the smallest normal one, and so is any sum of them.
constexpr float SmallestSafeValue = 0x1p-100f;
constexpr float LargestSafeValue = 0x1p100f;

float SafeValue(float value)
{
    // Two plain choices, which the compiler can make for four values at once.
    const float size = std::abs(value);
    const float bounded = size <= LargestSafeValue ? value : 0;
    return size >= SmallestSafeValue ? bounded : 0;
}

} // namespace

void RemoveUnsafeValues(std::span<float> signal)
{
    for (float& value : signal)
        value = SafeValue(value);
}

void AddSafeValues(std::span<const float> signal, std::span<float> out)
{
    for (std::size_t i = 0; i < signal.size(); ++i)
        out[i] += SafeValue(signal[i]);
}

} // namespace kestu::engine
