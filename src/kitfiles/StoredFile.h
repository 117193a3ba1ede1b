#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestu::kitfiles {

/// The file that a path from a kit names, whichever system wrote it and whatever its letter case.
std::optional<std::string> FindStoredFile(std::string_view storedPath);

/// The last part of a path from a kit, whichever separator it uses.
std::string StoredFileName(std::string_view storedPath);

} // namespace kestu::kitfiles
