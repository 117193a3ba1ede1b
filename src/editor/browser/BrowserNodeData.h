#pragma once

#include "platform/system/Bytes.h"

#include <string>
#include <vector>

namespace kestu::editor {

enum TBrowserNodeKind { nkFolder = 1, nkFile = 2 };

/// What one row of the browser stands for.
struct TBrowserNodeData {
    /// A file's or folder's own name; for a root, the name that the user gave it.
    std::string Name;
    /// A folder's own path, or that of the folder that holds a file. It ends in a separator.
    std::string Folder;
    TBrowserNodeKind Kind = nkFile;

    std::string Path() const { return Kind == nkFile ? Folder + Name : Folder; }

    /// As a node's data block, which is as long as the texts need.
    platform::TBytes ToBytes() const;
    static TBrowserNodeData FromBytes(platform::TByteSpan bytes);

    bool operator==(const TBrowserNodeData&) const = default;
};

/// What the browser shows of a folder: its sub-folders, kits, cells and samples, each group sorted. The folder that
/// holds the samples of a kit or cell is left out. `folder` ends in a separator.
std::vector<TBrowserNodeData> ListBrowserFolder(const std::string& folder);

} // namespace kestu::editor
