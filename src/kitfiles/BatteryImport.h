#pragma once

#include "kitfiles/KestuData.h"

#include <string>

/// Battery kits: XML with a "SampleSlot" element for each pad.
namespace kestu::kitfiles {

/// Never raises.
bool IsBatteryKitFile(const std::string& fileName);

/// Raises EDamagedFile for a malformed document.
void ImportBatteryKit(const std::string& fileName, TKestuData& data);

} // namespace kestu::kitfiles
