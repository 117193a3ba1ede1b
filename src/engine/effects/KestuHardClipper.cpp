/*
 * Turns the parameters into a gain before clipping and a volume after it, and shows both as
 * percentages.
 */
#include "engine/effects/KestuHardClipper.h"

#include "platform/system/Numbers.h"

#include <algorithm>

namespace kestu::engine {

std::string TKestuHardClipper::GetParDisplay(int index) const
{
    const auto percent = [](double factor) { return std::to_string(platform::Round(factor * 100)) + "%"; };
    return TextFor(index, percent(fBoost), percent(fVolume));
}

void TKestuHardClipper::ParameterChanged(int index)
{
    // Squaring gives finer control at the low end: 0.1 on the input boosts by 1 + 1000 * 0.01 =
    // 11, shown as 1100%, and 0.5 on the output gives a volume of 0.25.
    const float squared = GetParameter(index) * GetParameter(index);
    if (index == 0)
        fBoost = 1 + 1000 * squared;
    else
        fVolume = squared;
}

void TKestuHardClipper::Process(std::span<float> left, std::span<float> right)
{
    const float boost = fBoost;
    const float volume = fVolume;
    for (const std::span<float> channel : {left, right})
        for (float& value : channel)
            value = std::clamp(value * boost, -1.0f, 1.0f) * volume;
}

} // namespace kestu::engine
