#pragma once

#include <string>
#include <vector>

namespace kestu::editor {

/// A folder as the kit menu shows it. Both lists are sorted by name.
struct TKitFolder {
    std::string Caption;
    /// Only those with a kit somewhere below them, and no samples folders.
    std::vector<TKitFolder> Folders;
    /// Full paths.
    std::vector<std::string> Kits;
};

/// The trees of the kit folders that the options name. Each folder of a tree is read once, however many links lead to
/// it.
std::vector<TKitFolder> ReadKitFolders();

} // namespace kestu::editor
