#pragma once

#include <array>
#include <functional>
#include <optional>

namespace kestu::kitfiles {

inline constexpr int GuruEngineCount = 8;

/// How many samples each engine of a multi-engine GURU file holds; 0 for an
/// engine that is not there.
using TEngineSampleCounts = std::array<int, GuruEngineCount>;

/// Asks the user which engine to import. Answers its index, or nothing when the
/// user cancels. Where no chooser is set, the first engine is taken.
using TEngineChooser = std::function<std::optional<int>(const TEngineSampleCounts&)>;

} // namespace kestu::kitfiles
