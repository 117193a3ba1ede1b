#pragma once

#include "kitfiles/KestuData.h"
#include "platform/system/Bytes.h"
#include "platform/system/Files.h"

#include <string>
#include <vector>

/// The folder beside a kit or cell that keeps its samples together.
namespace kestu::kitfiles {

/// "Kits/Funk Samples/" for "Kits/Funk.pad".
std::string GetKitSamplesFolder(const std::string& fileName);

/// Answers the path of a file in `folder` that has this content, writing one unless it is there. No file is ever
/// replaced: a name that is taken, in any letter case, is numbered upwards, and so is one that a link holds whose
/// target is gone (it may be on a drive that is not there now). A file written is added to `written`, which has room
/// for it before it is written. Raises platform::EFileError.
std::string StoreInSamplesFolder(const std::string& folder, const std::string& name, platform::TByteSpan content,
                                 std::vector<platform::TPreparedPath>* written = nullptr);

/// Gives every valid layer a file of its own sound in `folder`: a copy of its file, else (and when its sample in memory
/// is orphaned) a WAV file of that sample. With `relink` the layers then refer to those. A missing layer whose file has
/// not returned stays as it is. False when some other layer has neither; raises when a file cannot be written, and
/// std::bad_alloc when one does not fit in memory. The files written are added to `written`, even when it raises.
bool CollectKitSamples(const std::string& folder, TKestuData& data, bool relink,
                       std::vector<platform::TPreparedPath>* written = nullptr);

/// One save's filling of the samples folder of a kit or cell. Unless the save keeps it, it takes back all it added:
/// the files it wrote, and the folders it made. It deletes nothing else: other kits, cells and projects may name any
/// file of the folder, so copies that the kit no longer uses stay. Taking back allocates nothing and raises nothing,
/// so it may run while a save unwinds because memory has run out.
class TSamplesGathering {
public:
    /// Makes the folder where it is missing. Raises EKitFileError.
    explicit TSamplesGathering(const std::string& fileName);
    TSamplesGathering(const TSamplesGathering&) = delete;
    TSamplesGathering& operator=(const TSamplesGathering&) = delete;
    ~TSamplesGathering();

    /// CollectKitSamples into the folder, relinking the layers.
    bool Collect(TKestuData& data) { return CollectKitSamples(fFolder, data, true, &fWritten); }
    /// For when the save has succeeded.
    void Keep() noexcept { fKept = true; }

private:
    void TakeBack() noexcept;

    std::string fFolder;
    std::vector<platform::TPreparedPath> fMadeFolders; ///< The deepest first.
    std::vector<platform::TPreparedPath> fWritten;
    bool fKept = false;
};

} // namespace kestu::kitfiles
