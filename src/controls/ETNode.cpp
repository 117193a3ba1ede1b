/*
 * Gives a node its depth and index when it is made, and refreshes what depends on its caption.
 */
#include "controls/ETNode.h"

#include "controls/CustomTreeView.h"

namespace kestu::controls {

// Without a parent the depth is -1, so the master node's children get 0.
TETNode::TETNode(TCustomEasyTreeView& tree, TETNode* parent)
    : fTree(tree), fParentNode(parent), fDepth(parent ? parent->fDepth + 1 : -1),
      fIndex(parent ? parent->ChildCount() : 0)
{}

void TETNode::SetCaption(std::string caption)
{
    fCaption = std::move(caption);
    // The stored width belonged to the old caption; the next need for it measures again.
    fCaptionWidth.reset();
    fTree.Invalidate();
}

bool TETNode::Visible() const
{
    return fTree.HasRow(*this);
}

TETNode* TETNode::GetChild(int index) const
{
    return index >= 0 && index < ChildCount() ? fChildList[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace kestu::controls
