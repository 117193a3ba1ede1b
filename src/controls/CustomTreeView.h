#pragma once

#include "controls/ETNode.h"
#include "controls/VstBase.h"
#include "forms/Control.h"

namespace kestu::controls {

/// `allowed` starts as whether the node has children.
using TBooleanNodeEvent = std::function<void(TETNode& node, bool& allowed)>;
using TNodeEvent = std::function<void(TETNode& node)>;

/// The nodes of a tree view: making, finding, expanding and collapsing them. A handler may delete any node.
/// The operations that find a node answer null when there is none.
class TCustomEasyTreeView : public forms::TControl {
public:
    TETNode& CreateNode(TETNode& parent);
    TETNode& CreateRootNode();
    void DeleteNode(TETNode& node);
    void DeleteChildNodes(TETNode& node);
    void Clear();

    int RootNodeCount() const { return fMasterNode.ChildCount(); }
    /// The index must be below `RootNodeCount`.
    TETNode& GetRootNode(int index) const;
    TETNode* GetFirstNode() const { return GetFirstChild(fMasterNode); }
    static TETNode* GetFirstChild(const TETNode& node) { return node.GetChild(0); }
    static TETNode* GetLastChild(const TETNode& node) { return node.GetChild(node.ChildCount() - 1); }
    static TETNode* GetParent(const TETNode& node) { return node.Depth() > 0 ? node.ParentNode() : nullptr; }
    static TETNode* GetNextSibling(const TETNode& node) { return node.ParentNode()->GetChild(node.fIndex + 1); }
    static TETNode* GetPrevSibling(const TETNode& node) { return node.ParentNode()->GetChild(node.fIndex - 1); }
    /// Depth first, through collapsed nodes too.
    static TETNode* GetNextNode(const TETNode& node);
    /// The node of the row below, and above. For a node without a row: its nearest ancestor that has one.
    TETNode* GetNextVisible(const TETNode& node) const { return NeighbourRow(node, 1); }
    TETNode* GetPrevVisible(const TETNode& node) const { return NeighbourRow(node, -1); }

    void DoExpand(TETNode& node) { SetExpanded(node, true, OnAllowExpand, OnExpanded); }
    void DoCollapse(TETNode& node) { SetExpanded(node, false, OnAllowCollapse, OnCollapsed); }

    /// Measures the tree again. Expanding, collapsing, resizing and changes to the roots do so by themselves.
    virtual void CalcTreeDimensions() = 0;

    /// The size of a new node's `Data`.
    std::size_t NodeDataSize = 0;
    TBooleanNodeEvent OnAllowExpand, OnAllowCollapse;
    TNodeEvent OnExpanded, OnCollapsed;

protected:
    TETNode& MasterNode() { return fMasterNode; }
    const TETNode& MasterNode() const { return fMasterNode; }
    /// The visible nodes from top to bottom.
    const std::vector<TETNode*>& Rows() const;
    /// The row of the node, or of its nearest ancestor that has one.
    int RowOf(const TETNode& node) const;
    /// Null outside the rows.
    TETNode* NodeOfRow(int row) const;

    virtual void NodesDeleted() = 0;

private:
    friend class TETNode;

    bool HasRow(const TETNode& node) const;
    TETNode* NeighbourRow(const TETNode& node, int step) const;
    void SetExpanded(TETNode& node, bool expanded, const TBooleanNodeEvent& onAllow, const TNodeEvent& onDone);
    void ForgetRows();

    TETNode fMasterNode{*this, nullptr};
    mutable std::vector<TETNode*> fRows; // listed when next needed, so that painting never walks the whole tree
};

} // namespace kestu::controls
