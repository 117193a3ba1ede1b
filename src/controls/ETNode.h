#pragma once

#include "forms/Lifetime.h"
#include "platform/system/Bytes.h"

#include <optional>
#include <string>

namespace kestu::controls {

class TCustomEasyTreeView;

/// A node of a tree view, which makes and owns it. Hold it in a `forms::TWeak` to keep it beyond an event.
class TETNode {
public:
    forms::TLifeToken Token() const { return fLifetime.Token(); }

    const std::string& Caption() const { return fCaption; }
    void SetCaption(std::string caption);
    bool Expanded() const { return fExpanded; }
    /// Whether it has a row: all its ancestors are expanded.
    bool Visible() const;

    /// 0 for a root node.
    int Depth() const { return fDepth; }
    /// For a root node this is the tree's unseen master node.
    TETNode* ParentNode() const { return fParentNode; }
    int ChildCount() const { return static_cast<int>(fChildList.size()); }
    bool HasChildren() const { return !fChildList.empty(); }
    /// Null when there is no such child.
    TETNode* GetChild(int index) const;

    /// The user's own record, `NodeDataSize` zeros at first. It may take any size, and is saved with the tree.
    platform::TBytes Data;

private:
    friend class TCustomEasyTreeView;
    friend class TEasyTreeView;

    TETNode(TCustomEasyTreeView& tree, TETNode* parent);

    TCustomEasyTreeView& fTree;
    TETNode* fParentNode;
    std::vector<std::unique_ptr<TETNode>> fChildList;
    std::string fCaption = "Item";
    int fDepth;
    int fIndex;   // among its siblings
    int fRow = 0; // as of when it last had one
    mutable std::optional<int> fCaptionWidth;
    bool fExpanded = false;
    bool fIsSelected = false;
    forms::TLifetime fLifetime;
};

} // namespace kestu::controls
