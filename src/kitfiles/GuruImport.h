#pragma once

#include "kitfiles/EngineChooser.h"
#include "kitfiles/KestuData.h"

#include <optional>
#include <string>

/// GURU kits: XML with the pads of one engine (".kit") or of up to eight (".gru").
namespace kestu::kitfiles {

/// These never raise.
bool IsGuruEngineFile(const std::string& fileName);
bool IsGuruAllEnginesFile(const std::string& fileName);

/// The file that a layer's "Path" means, sought below the kit's folder by ever more of the path's last folders.
/// `kitFolder` ends with a separator.
std::optional<std::string> FindGuruSampleFile(const std::string& kitFolder, const std::string& path);

/// Both raise EDamagedFile for a malformed document and EKitFileError for one of another kind.
TKestuData ImportGuruKit(const std::string& fileName);
/// When the user cancels, the description that it answers is empty.
TKestuData ImportGuruAllEnginesKit(const std::string& fileName, const TEngineChooser& chooseEngine);

} // namespace kestu::kitfiles
