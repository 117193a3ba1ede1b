#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::shared {

/// Whether one name comes before another in a list that people read: by their letters, whatever the case.
bool NameComesBefore(std::string_view a, std::string_view b);

/// What a folder shows: the names of its sub-folders and files that are not hidden, each sorted by NameComesBefore.
struct TFolderListing {
    std::vector<std::string> Folders;
    std::vector<std::string> Files;
};

/// Reads the folder once. Empty when it cannot be read.
TFolderListing ListFolderContents(std::string_view dir);

/// The names of the visible files that fit `mask` (see platform::MatchesMask), sorted.
std::vector<std::string> ListFiles(std::string_view dir, std::string_view mask);

/// The names of the visible sub-folders, sorted.
std::vector<std::string> ListSubFolders(std::string_view dir);

/// The neighbours of a file among those of its folder that fit `mask`; the file itself when there is none.
std::string GetPreviousFile(std::string_view fileName, std::string_view mask);
std::string GetNextFile(std::string_view fileName, std::string_view mask);

using TSearchCallback = std::function<void(const std::string& folder)>;

/// The full path of the first file of that name in or below `folder`, depth first, or empty. When no name matches
/// exactly, the first that differs only in letter case serves. `callback` hears of each folder, which is entered
/// once however many links lead to it.
std::string SearchFileRecursive(std::string_view folder, std::string_view fileName, bool recursive,
                                const TSearchCallback& callback = {});

/// Replaces `dest` with a copy of `source`, unless they are one file. False when that fails.
bool CopyFileIfDifferent(std::string_view source, std::string_view dest);

/// "kick.01" for ".../kick.01.wav".
std::string ExtractFileNameNoExt(std::string_view fileName);

/// "Kick 02" for "Kick 01", "Kick 01" for "Kick".
std::string IncrementNameNumber(std::string_view name, int width);

/// The same for the name within a path: "Kick 08.wav" for "Kick7.wav".
std::string IncrementFileNameNumber(std::string_view fileName, int width);

/// Numbers the name upwards until nothing of that name exists.
std::string MakeUniqueFileName(std::string_view fileName);

/// The canonical native path that a stored `path` means when it is read in the folder `base`.
std::string ResolveRelativePath(std::string_view path, std::string_view base);

/// The target of a ".lnk" file, or empty. Raises std::runtime_error when the file is missing or of another kind.
std::string ResolveShortcut(std::string_view fileName);

} // namespace kestu::shared
