#pragma once

#include "kitfiles/KestuData.h"

#include <string>

namespace kestu::kitfiles {

/// Writes a group for every pad that has layers, on the notes from 36 up, with a region for each layer that sounds at
/// the MIDI velocities at which the pad sounds it. Raises platform::EFileError, and EKitFileError, writing nothing,
/// when a sample's path would read back as another here or in another SFZ player.
void ExportSfzKit(const std::string& fileName, const TKestuData& data);

} // namespace kestu::kitfiles
