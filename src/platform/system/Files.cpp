#include "platform/system/Files.h"

#include "platform/system/Backend.h"
#include "platform/system/Guid.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::platform {
namespace {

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
    return ExtractFilePath(path) + ".Kestu-" + TGuidEx::ToString(TGuidEx::NewGuid()).substr(1, 13) + ".tmp";
}

} // namespace kestu::platform
