/*
 * Brings paths stored in kits into this system's form before looking for the file or taking the
 * last part.
 */
#include "kitfiles/StoredFile.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace kestu::kitfiles {

using namespace platform;

std::optional<std::string> FindStoredFile(std::string_view storedPath)
{
    if (storedPath.empty())
        return std::nullopt;
    const auto found = FindStoredPath(FromStoredPath(storedPath));
    // A path that is found but is not a file counts as missing.
    return found && FileExists(*found) ? found : std::nullopt;
}

std::string StoredFileName(std::string_view storedPath)
{
    return ExtractFileName(FromStoredPath(storedPath));
}

} // namespace kestu::kitfiles
