#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestu::platform {

/// Absolute paths as "text/uri-list", the form in which files are dragged and copied between programs.
std::string EncodeUriList(const std::vector<std::string>& paths);

/// The paths of the files in such a list; comments, web addresses and broken lines are left out.
std::vector<std::string> DecodeUriList(std::string_view list);

} // namespace kestu::platform
