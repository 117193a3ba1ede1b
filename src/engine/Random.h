#pragma once

#include <cstdint>

/// The one random generator of the process. Any thread; no lock.
namespace kestu::engine {

void SeedRandom(std::uint32_t seed);

/// Uniform in [0, 1).
float RandomUnit();

/// Uniform in 0..count-1.
int RandomBelow(int count);

} // namespace kestu::engine
