#pragma once

namespace kestu::engine {

/// Like std::clamp, but what is not a number becomes `low`.
constexpr float Clamp(float value, float low, float high)
{
    return value > high ? high : value >= low ? value : low;
}

constexpr float ClampToUnit(float value)
{
    return Clamp(value, 0, 1);
}

} // namespace kestu::engine
