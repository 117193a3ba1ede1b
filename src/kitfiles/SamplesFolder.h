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
/// replaced: a name that is taken, in any letter case, is numbered upwards. A file written is added to `written`.
/// Raises platform::EFileError.
std::string StoreInSamplesFolder(const std::string& folder, const std::string& name, platform::TByteSpan content,
                                 std::vector<std::string>* written = nullptr);

/// Gives every valid layer a file of its own sound in `folder`: a copy of its file, else (and when its sample in memory
/// is orphaned) a WAV file of that sample. With `relink` the layers then refer to those. A missing layer whose file has
/// not returned stays as it is. False when some other layer has neither; raises when a file cannot be written. The
/// files written are added to `written`, even when it raises.
bool CollectKitSamples(const std::string& folder, TKestuData& data, bool relink,
                       std::vector<std::string>* written = nullptr);

/// One save's filling of the samples folder of a kit or cell. Unless the save keeps it, it takes back all it added:
/// the files it wrote, and the folders it made.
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
    void Keep() { fKept = true; }

private:
    void TakeBack();

    std::string fFolder;
    std::vector<std::string> fMadeFolders; ///< The deepest first.
    std::vector<std::string> fWritten;
    bool fKept = false;
};

/// Appends the `SampleFile` of every valid layer of every valid pad.
void ListKitSampleFiles(const TKestuData& data, std::vector<std::string>& files);

/// The files in its samples folder that the kit or cell at `fileName` refers to, asked before a save replaces it. Empty
/// when that file is missing, cannot be read, or is not in one of our own forms.
std::vector<std::string> ListOwnSamples(const std::string& fileName);

/// Clears out the samples folder of a kit or cell that has just been saved over one that referred to `replaced` there
/// (see ListOwnSamples). Of those it deletes the files that are neither in `filesInUse` nor referred to by a kit or
/// cell of that name beside the folder; everything else stays. Nothing is deleted through a link, nor when what
/// refers to the folder cannot be told in full.
void DeleteUnusedSamples(const std::string& fileName, const std::vector<std::string>& replaced,
                         std::vector<std::string> filesInUse);

} // namespace kestu::kitfiles
