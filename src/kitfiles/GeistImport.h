#pragma once

#include "kitfiles/KestuData.h"

#include <optional>
#include <string>

/// Geist kits: XML with a "Pad" element for each pad.
namespace kestu::kitfiles {

/// The file that a layer's "AudioFileName" means. `kitFolder` ends with a separator.
std::optional<std::string> FindGeistSampleFile(const std::string& kitFolder, const std::string& kitName,
                                               const std::string& reference);

/// Raises EDamagedFile for a malformed document.
TKestuData ImportGeistKit(const std::string& fileName);

} // namespace kestu::kitfiles
