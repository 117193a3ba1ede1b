#pragma once

#include <cmath>

namespace kestu::kitfiles {

/// Silence from -120 dB down.
inline float DecibelsToGain(float decibels)
{
    return decibels > -120.0f ? std::pow(10.0f, decibels / 20.0f) : 0.0f;
}

/// Silence gives -144 dB, the lowest volume that SFZ knows.
inline float GainToDecibels(float gain)
{
    return gain > 0.0f ? static_cast<float>(20.0 * std::log10(static_cast<double>(gain))) : -144.0f;
}

} // namespace kestu::kitfiles
