#pragma once

#include "platform/system/Bytes.h"
#include "platform/system/Errors.h"

#include <compare>
#include <optional>
#include <string>

/// Files and folders. Links are followed. Only the routines that say so raise; the rest answer false or nothing.
namespace kestu::platform {

/// True only for an ordinary file: never a folder, a pipe or a device.
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

/// The existing file or folder that a path means: itself, else the one that differs only in letter case.
std::optional<std::string> FindStoredPath(std::string_view path);

std::optional<std::uint64_t> FileSize(std::string_view path);

/// Equal for two paths exactly when they lead to the same file or folder.
struct TFileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;

    auto operator<=>(const TFileIdentity&) const = default; // NOLINT(modernize-use-nullptr): it sees a 0 in <=>.
};

std::optional<TFileIdentity> FileIdentity(std::string_view path);

/// What changes whenever a file is written or replaced: its size, when it was last written, and which file it is.
struct TFileStamp {
    std::uint64_t Size = 0;
    /// In the system's own units.
    std::int64_t Modified = 0;
    TFileIdentity Identity;

    bool operator==(const TFileStamp&) const = default;
};

/// Nothing for a path that leads to no ordinary file.
std::optional<TFileStamp> FileStamp(std::string_view path);

/// Whether both exist and are one file, however their paths are spelt.
bool IsSameFile(std::string_view a, std::string_view b);

/// The whole file, or its first `maxBytes`. Raises EFileError.
TBytes ReadFileBytes(std::string_view path, std::uint64_t maxBytes = UINT64_MAX);

/// The file's text as UTF-8 (see DecodeTextFile). Raises EFileError.
std::string ReadTextFile(std::string_view path);

/// Writes a temporary file beside `path`, flushes it to the disk and renames it over `path`, so that the old file or
/// the new one is whole whatever happens, a power cut included. Then it removes the temporaries that killed saves left
/// in that folder long before. Raises EFileError.
void SaveFile(std::string_view path, TByteSpan content);

/// Writes a file that is not there yet and flushes it to the disk. Raises EFileError, also when something of that
/// name exists, which is left as it is.
void SaveNewFile(std::string_view path, TByteSpan content);

/// Saves a text in this system's stored form (see EncodeStoredText). Raises EFileError.
void SaveTextFile(std::string_view path, std::string_view text);

/// Whether the path itself, not what it leads to, is a link: on Windows also a junction or another reparse point. A
/// trailing separator is not followed.
bool IsLink(std::string_view path);

/// Deletes a file, or a link without touching its target.
bool RemoveFile(std::string_view path);

/// Deletes a folder only when it is empty.
bool RemoveEmptyFolder(std::string_view path);

/// A path made ready ahead in the form that the system's calls take, so that removing what it names allocates nothing:
/// a save that fails takes back what it wrote while it unwinds, perhaps because memory has run out.
class TPreparedPath {
public:
    /// A path that holds a zero names nothing.
    explicit TPreparedPath(std::string_view path);

    /// RemoveFile, without allocating.
    bool RemoveFile() const noexcept;
    /// RemoveEmptyFolder, without allocating.
    bool RemoveEmptyFolder() const noexcept;

private:
    // Each system fills the one that its calls take.
    std::string fNarrow;
    std::wstring fWide;
};

/// Makes the folder and those above it. True when it exists afterwards.
bool ForceDirectories(std::string_view path);

struct TFolderEntry {
    std::string Name;
    bool IsFolder = false;
    bool IsHidden = false; ///< Hidden, or a system file.
};

/// The ordinary files and the sub-folders of a folder in no particular order, without "." and "..".
/// Empty when the folder cannot be read.
std::vector<TFolderEntry> ListFolder(std::string_view folder);

/// The target of a shortcut file, which on Linux is a symbolic link. Empty when it cannot be told.
std::string ReadShortcutTarget(std::string_view path);

/// Whether something of that name exists that may be a shortcut, whatever has become of its target.
bool ShortcutExists(std::string_view path);

} // namespace kestu::platform
