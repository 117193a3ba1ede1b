#pragma once

#include "controls/EasyTreeView.h"
#include "editor/browser/BrowserNodeData.h"

namespace kestu::editor {

/// A tree of folders on disk. A folder is read each time it expands, and forgotten when it collapses.
class TBrowserTree : public controls::TEasyTreeView {
public:
    TBrowserTree();

    static TBrowserNodeData DataOf(const controls::TETNode& node) { return TBrowserNodeData::FromBytes(node.Data); }
    /// The name of the skin's image for the node; empty when it has none.
    static std::string_view IconNameOf(const controls::TETNode& node);

    /// Adds a root, unless the folder does not exist.
    void AddSampleDirectory(const std::string& directoryName, const std::string& directoryPath);
    std::vector<TBrowserNodeData> Roots() const;
    void CollapseAll();

    /// Knows the sizes 7, 8 and 9, and ignores any other.
    void SetBrowserFontSize(int size);

    /// The focused node's path when it is a file, else empty.
    std::string SelectedFile() const;
    /// The selected files that exist, in the order in which they were selected.
    std::vector<std::string> SelectedFiles() const;

    /// Makes the node the only selected one, and scrolls to it. Does nothing for null.
    void MoveSelectionTo(controls::TETNode* node);

private:
    void ReadFolder(controls::TETNode& node, const std::string& folder);
};

} // namespace kestu::editor
