#include "platform/system/Files.h"

#include "platform/system/Backend.h"
#include "platform/system/Guid.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::platform {
namespace {

/// A temporary file's name: the prefix, the first digits of a GUID, the suffix.
constexpr std::string_view TemporaryPrefix = ".Kestu-";
constexpr std::string_view TemporaryTag = "xxxxxxxx-xxxx";
constexpr std::string_view TemporarySuffix = ".tmp";

bool IsTemporaryName(std::string_view name)
{
    if (name.size() != TemporaryPrefix.size() + TemporaryTag.size() + TemporarySuffix.size() ||
        !name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix))
        return false;
    const std::string_view tag = name.substr(TemporaryPrefix.size(), TemporaryTag.size());
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const char c = tag[i];
        const bool isDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (TemporaryTag[i] == 'x' ? !isDigit : c != TemporaryTag[i])
            return false;
    }
    return true;
}

/// The entry of a folder that has this name, or failing that this name in another letter case.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& name)
{
    if (FileIdentity(folder + name))
        return name;
    const std::string folded = FoldCase(name);
    std::optional<std::string> found;
    for (const TFolderEntry& entry : ListFolder(folder.empty() ? "." : folder))
        if (FoldCase(entry.Name) == folded && (!found || entry.Name < *found))
            found = entry.Name;
    return found;
}

void RemoveStaleTemporariesOf(std::string_view savedFile);

} // namespace

std::optional<std::string> FindStoredPath(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    if (FileIdentity(path))
        return std::string(path);

    const std::string canonical = CanonicalizePath(path);
    std::string found = canonical.substr(0, RootLength(canonical));
    for (std::size_t start = found.size(); start < canonical.size();) {
        const std::size_t end = std::min(canonical.find(PathSeparator, start), canonical.size());
        found = IncludeTrailingSeparator(found);
        const auto name = FindEntry(found, canonical.substr(start, end - start));
        if (!name)
            return std::nullopt;
        found += *name;
        start = end + 1;
    }
    return FileIdentity(found) ? std::optional(found) : std::nullopt;
}

bool IsSameFile(std::string_view a, std::string_view b)
{
    const auto identity = FileIdentity(a);
    return identity && identity == FileIdentity(b);
}

std::string ReadTextFile(std::string_view path)
{
    return DecodeTextFile(AsChars(ReadFileBytes(path)));
}

void SaveTextFile(std::string_view path, std::string_view text)
{
    SaveFile(path, AsBytes(EncodeStoredText(text)));
}

bool ForceDirectories(std::string_view path)
{
    std::vector<std::string> missing;
    for (std::string folder = ExcludeTrailingSeparator(path);
         folder.size() > RootLength(folder) && !DirectoryExists(folder); folder = ExtractFileDir(folder))
        missing.push_back(folder);
    std::for_each(missing.rbegin(), missing.rend(), MakeFolder);
    return DirectoryExists(path);
}

EFileError OpenError(std::string_view path, std::string_view reason)
{
    return EFileError("Cannot open file \"" + std::string(path) + "\". " + std::string(reason));
}

EFileError CreateError(std::string_view path, std::string_view reason)
{
    return EFileError("Cannot create file \"" + std::string(path) + "\". " + std::string(reason));
}

std::string TemporaryNameBeside(std::string_view path)
{
    return ExtractFilePath(path) + std::string(TemporaryPrefix) +
           TGuidEx::ToString(TGuidEx::NewGuid()).substr(1, TemporaryTag.size()) + std::string(TemporarySuffix);
}

void RemoveStaleTemporaries(std::string_view savedFile) noexcept
{
    try {
        RemoveStaleTemporariesOf(savedFile);
    } catch (const std::exception&) {
        // They stay for the next save in that folder.
    }
}

namespace {

void RemoveStaleTemporariesOf(std::string_view savedFile)
{
    // A save writes its whole content at once and renames it at once, so its temporary is written to within
    // moments of its start, however large. Slow media take minutes for the largest kits; an hour is far beyond
    // that. Were a save to stall for longer (a machine put to sleep in the middle of one, say), it would lose its
    // temporary and fail, and the file that it was to replace would stay as it was. The saved file's time comes from
    // the same file system as the temporaries' times, so a clock that another machine keeps does not matter.
    constexpr std::int64_t StaleAfterSeconds = 60 * 60;
    const auto saved = FileStamp(savedFile);
    if (!saved)
        return;
    const std::string folder = ExtractFilePath(savedFile);
    for (const TFolderEntry& entry : ListFolder(folder.empty() ? "." : folder)) {
        const std::string path = folder + entry.Name;
        if (entry.IsFolder || !IsTemporaryName(entry.Name) || IsLink(path))
            continue;
        const auto stamp = FileStamp(path);
        if (stamp && saved->Modified - stamp->Modified > StaleAfterSeconds * FileTimeUnitsPerSecond)
            RemoveFile(path);
    }
}

} // namespace

} // namespace kestu::platform
