#pragma once

#include "kitfiles/KestuData.h"

#include <string>

/// Battery kits: XML with a "SampleSlot" element for each pad.
namespace kestu::kitfiles {

/// Never raises.
bool IsBatteryKitFile(const std::string& fileName);

/// Raises EDamagedFile for a malformed document.
TKestuData ImportBatteryKit(const std::string& fileName);

} // namespace kestu::kitfiles
