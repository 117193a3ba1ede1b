#pragma once

#include "kitfiles/KestuData.h"
#include "platform/system/Bytes.h"

#include <string>
#include <vector>

/// The folder beside a kit or cell that keeps its samples together.
namespace kestu::kitfiles {

/// "Kits/Funk Samples/" for "Kits/Funk.pad".
std::string GetKitSamplesFolder(const std::string& fileName);

/// Answers the path of a file in `folder` that has this content, writing one unless it is there. No file is ever
/// replaced: a name that is taken, in any letter case, is numbered upwards. Raises platform::EFileError.
std::string StoreInSamplesFolder(const std::string& folder, const std::string& name, platform::TByteSpan content);

/// Gives every valid layer a file of its own sound in `folder`: a copy of its file, else (and when its sample in memory
/// is orphaned) a WAV file of that sample. With `relink` the layers then refer to those. A missing layer whose file has
/// not returned stays as it is. False when some other layer has neither; raises when a file cannot be written.
bool CollectKitSamples(const std::string& folder, TKestuData& data, bool relink);

/// Appends the `SampleFile` of every valid layer of every valid pad.
void ListKitSampleFiles(const TKestuData& data, std::vector<std::string>& files);

/// Deletes the folder's files, not its sub-folders, save those listed in any letter case or under another path.
void DeleteUnlistedFiles(const std::string& folder, const std::vector<std::string>& files);

/// Clears out the samples folder of a kit or cell that has just been saved. Keeps `filesInUse` and whatever a kit or
/// cell of that name beside the folder refers to, and everything when that cannot be told in full.
void DeleteUnusedSamples(const std::string& fileName, std::vector<std::string> filesInUse);

} // namespace kestu::kitfiles
