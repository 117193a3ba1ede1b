#pragma once

#include <span>

namespace kestu::engine {

/// Silences what a host must not be given: values that are not finite, and those so large or so small that a sum
/// of several pads could overflow or become subnormal.
void RemoveUnsafeValues(std::span<float> signal);

/// Adds the safe values of `signal` into `out`, which is as long.
void AddSafeValues(std::span<const float> signal, std::span<float> out);

} // namespace kestu::engine
