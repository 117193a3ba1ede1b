#pragma once

#include "kitfiles/KestuData.h"

#include <string>

namespace kestu::kitfiles {

/// Reads an ".ini" or an older ".map" file into `map` and records the file's
/// bare name there. Entries that the file lacks keep their values. Raises for a
/// damaged file, leaving `map` as it was.
void LoadTriggerMap(const std::string& fileName, TTriggerMap& map);

/// Writes the ".ini" form.
void SaveTriggerMap(const std::string& fileName, const TTriggerMap& map);

} // namespace kestu::kitfiles
