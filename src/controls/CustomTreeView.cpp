/*
 * Keeps the nodes and a flat list of the rows that they make. Whatever changes the rows clears the
 * list; the next call of Rows walks the expanded branches and numbers the nodes afresh, and row
 * lookups and visibility rest on those numbers. Creating or deleting below a given node with
 * CreateNode or DeleteChildNodes does not measure the tree, so the caller has to call
 * CalcTreeDimensions.
 */
#include "controls/CustomTreeView.h"

#include "platform/system/Require.h"

namespace kestu::controls {
namespace {

/// The node that follows all the descendants of this one.
TETNode* NodeAfterBranch(const TETNode& node)
{
    // GetParent answers null for a root node, so the climb ends before the master node, which has
    // no siblings to ask for.
    for (const TETNode* branch = &node; branch; branch = TCustomEasyTreeView::GetParent(*branch))
        if (TETNode* sibling = TCustomEasyTreeView::GetNextSibling(*branch))
            return sibling;
    return nullptr;
}

} // namespace

TETNode& TCustomEasyTreeView::CreateNode(TETNode& parent)
{
    // Built before it joins the list, because the constructor takes its index from the parent's
    // child count: a third child gets 2.
    std::unique_ptr<TETNode> node(new TETNode(*this, &parent));
    node->Data.resize(NodeDataSize);
    ForgetRows();
    return *parent.fChildList.emplace_back(std::move(node));
}

TETNode& TCustomEasyTreeView::CreateRootNode()
{
    TETNode& node = CreateNode(fMasterNode);
    CalcTreeDimensions();
    return node;
}

void TCustomEasyTreeView::DeleteNode(TETNode& node)
{
    // Refuses the master node, which has no parent, and nodes of other trees.
    platform::Require(node.fParentNode != nullptr && &node.fTree == this);
    auto& siblings = node.fParentNode->fChildList;
    // The erase destroys the node and its whole branch, so the reference is dead from here on.
    // Later siblings move up: without index 1, indexes 2 and 3 become 1 and 2.
    for (auto later = siblings.erase(siblings.begin() + node.fIndex); later != siblings.end(); ++later)
        --(*later)->fIndex;
    ForgetRows();
    NodesDeleted();
    CalcTreeDimensions();
}

void TCustomEasyTreeView::DeleteChildNodes(TETNode& node)
{
    node.fChildList.clear();
    // The row list may still point at destroyed nodes, so it goes before NodesDeleted can lead to
    // its use.
    ForgetRows();
    NodesDeleted();
}

void TCustomEasyTreeView::Clear()
{
    DeleteChildNodes(fMasterNode);
    CalcTreeDimensions();
}

TETNode& TCustomEasyTreeView::GetRootNode(int index) const
{
    TETNode* node = fMasterNode.GetChild(index);
    platform::Require(node != nullptr);
    return *node;
}

TETNode* TCustomEasyTreeView::GetNextNode(const TETNode& node)
{
    return node.HasChildren() ? GetFirstChild(node) : NodeAfterBranch(node);
}

void TCustomEasyTreeView::SetExpanded(TETNode& node, bool expanded, const TBooleanNodeEvent& onAllow,
                                      const TNodeEvent& onDone)
{
    if (node.fExpanded == expanded)
        return;
    // A handler may delete the node or the whole tree, so each is checked before it is touched
    // again.
    const forms::TLifeToken treeAlive = Token();
    const forms::TLifeToken nodeAlive = node.Token();
    bool allowed = node.HasChildren();
    forms::Fire(onAllow, node, allowed);
    if (!nodeAlive || !allowed)
        return;
    node.fExpanded = expanded;
    // Cleared before the event, so that the handler already finds the new rows.
    ForgetRows();
    forms::Fire(onDone, node);
    if (treeAlive)
        CalcTreeDimensions();
}

void TCustomEasyTreeView::ForgetRows()
{
    fRows.clear();
    Invalidate();
}

const std::vector<TETNode*>& TCustomEasyTreeView::Rows() const
{
    // Empty stands for not listed. A tree without nodes comes here each time, but the walk ends at
    // once.
    if (fRows.empty()) {
        for (TETNode* node = GetFirstNode(); node;
             node = node->fExpanded ? GetNextNode(*node) : NodeAfterBranch(*node)) {
            node->fRow = static_cast<int>(fRows.size());
            fRows.push_back(node);
        }
    }
    return fRows;
}

TETNode* TCustomEasyTreeView::NodeOfRow(int row) const
{
    return row >= 0 && row < std::ssize(Rows()) ? Rows()[static_cast<std::size_t>(row)] : nullptr;
}

bool TCustomEasyTreeView::HasRow(const TETNode& node) const
{
    Rows(); // numbers the nodes
    // The stored number can be stale, or the initial 0 of a new node. The node has a row only if
    // the list holds it at that number.
    return NodeOfRow(node.fRow) == &node;
}

int TCustomEasyTreeView::RowOf(const TETNode& node) const
{
    const TETNode* shown = &node;
    // Ends at a root node at the latest, since roots have rows whatever is collapsed.
    while (shown->fParentNode && !HasRow(*shown))
        shown = shown->fParentNode;
    return shown->fRow;
}

TETNode* TCustomEasyTreeView::NeighbourRow(const TETNode& node, int step) const
{
    // With a step of 0, a node without a row gets its nearest shown ancestor in both directions.
    return NodeOfRow(RowOf(node) + (HasRow(node) ? step : 0));
}

} // namespace kestu::controls
