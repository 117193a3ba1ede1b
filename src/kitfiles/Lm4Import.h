#pragma once

#include "kitfiles/KestuData.h"

#include <string>
#include <string_view>

/// LM4 kits: one line of comma-separated fields for each pad.
namespace kestu::kitfiles {

/// The field of that index, from 0, among those that are not empty. False, and no text, when there are fewer.
bool GetCsvField(std::string_view line, int index, std::string& field);

/// Never raises.
bool IsLm4KitFile(const std::string& fileName);

TKestuData ImportLm4Kit(const std::string& fileName);

} // namespace kestu::kitfiles
