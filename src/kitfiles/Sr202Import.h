#pragma once

#include "kitfiles/KestuData.h"

#include <string>

namespace kestu::kitfiles {

/// Unpacks the kit's mono samples as WAV files into its samples folder, and describes pads that play those files.
/// Writes nothing unless the whole kit could be read.
TKestuData ImportSr202Kit(const std::string& fileName);

} // namespace kestu::kitfiles
