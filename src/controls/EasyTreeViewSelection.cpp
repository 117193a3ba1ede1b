// The tree's selection, and what the mouse does to it.
#include "controls/EasyTreeView.h"

namespace kestu::controls {

using namespace forms;
using platform::mbLeft;
using platform::mbRight;

namespace {

// The comparison with this is strict, so travel of 10 pixels is still a click and 11 along either
// axis is a drag.
constexpr int NodeDragThreshold = 10;

} // namespace

// Indexes follow the order in which nodes were added, not their rows. An index out of range gives
// null.
TETNode* TEasyTreeView::GetSelected(int index) const
{
    return index >= 0 && index < SelectedCount() ? fSelection[static_cast<std::size_t>(index)].Get() : nullptr;
}

void TEasyTreeView::SetSelected(TETNode* node)
{
    // Pressing the focused node again leaves a multiple selection as it is and fires nothing.
    if (node == Selected())
        return;
    // A node that is already selected only takes the focus and the anchor, and the others stay
    // selected. SelectByLeftPress counts on this for Ctrl.
    if (node && node->fIsSelected) {
        fAnchor = node;
        FocusNode(node);
    } else {
        SelectAlone(node);
    }
}

void TEasyTreeView::SelectUp()
{
    if (fSelected)
        ExtendSelectionTo(GetPrevSibling(*Selected()));
}

void TEasyTreeView::SelectDown()
{
    if (fSelected)
        ExtendSelectionTo(GetNextSibling(*Selected()));
}

void TEasyTreeView::ExtendSelectionTo(TETNode* node)
{
    if (!node)
        return;
    // SelectRangeTo fires OnSelectionChange, whose handler may delete the node, so it is tested
    // before scrolling.
    const TLifeToken nodeAlive = node->Token();
    SelectRangeTo(*node);
    if (nodeAlive)
        ScrollIntoView(node);
}

void TEasyTreeView::MoveByPages(int pages)
{
    // A negative count moves up. With a height of 200 and nodes of 18, a page is 11 rows, so one
    // page down from row 5 leads to row 16. Without a focused node the move goes to the first row.
    const int row = fSelected ? RowOf(*Selected()) + pages * (Height() / fDefaultNodeHeight) : 0;
    // The upper limit is applied first, so that a tree without rows gives 0 and not -1.
    const TWeak<TETNode> node = NodeOfRow(std::max(0, std::min(row, static_cast<int>(Rows().size()) - 1)));
    SelectAlone(node.Get());
    if (node)
        ScrollIntoView(node.Get());
}

void TEasyTreeView::AddToSelection(TETNode& node)
{
    // The flag mirrors membership of the list, and testing it here keeps a node from being listed
    // twice.
    if (!std::exchange(node.fIsSelected, true))
        fSelection.emplace_back(&node);
}

void TEasyTreeView::EmptySelection()
{
    // The entries are followed without a test, so dead ones must have been dropped by NodesDeleted
    // before this runs.
    for (const TWeak<TETNode>& node : std::exchange(fSelection, {}))
        node->fIsSelected = false;
}

void TEasyTreeView::SelectAlone(TETNode* node)
{
    // Covers both a node that is the whole selection and null with nothing selected. The anchor
    // still moves, but no event fires.
    if (node == Selected() && SelectedCount() <= 1) {
        fAnchor = node;
        return;
    }
    EmptySelection();
    if (node)
        AddToSelection(*node);
    // The anchor is set before FocusNode, because the handler that it fires should find the
    // selection complete.
    fAnchor = node;
    FocusNode(node);
}

void TEasyTreeView::SelectRangeTo(TETNode& node)
{
    // An existing anchor stays where it is, so successive ranges all pivot on the same node.
    if (!fAnchor)
        fAnchor = fSelected ? Selected() : &node;
    EmptySelection();
    const int end = RowOf(node);
    // Walks from the anchor in either direction and stops short of the target, which is added
    // last. From row 5 to row 2 it adds 5, 4 and 3, then 2.
    for (int row = RowOf(*fAnchor.Get()); row != end; row += row < end ? 1 : -1)
        AddToSelection(*NodeOfRow(row));
    AddToSelection(node);
    FocusNode(&node);
}

void TEasyTreeView::FocusNode(TETNode* node)
{
    fSelected = node;
    Invalidate();
    Fire(OnSelectionChange, node);
}

void TEasyTreeView::NodesDeleted()
{
    // Once the dead entries are gone, a lost focus passes to the node added last. No selection
    // event fires for this.
    std::erase_if(fSelection, [](const TWeak<TETNode>& node) { return !node; });
    if (!fSelected && !fSelection.empty())
        fSelected = fSelection.back();
}

void TEasyTreeView::SelectByLeftPress(TETNode* node, TShiftState shift)
{
    // Shift takes precedence over Ctrl. Without an anchor a Shift press selects like a plain one.
    if (node && shift.Shift && fAnchor) {
        SelectRangeTo(*node);
        return;
    }
    // Ctrl only adds and never deselects. Adding the node first makes SetSelected keep the rest of
    // the selection.
    if (node && shift.Ctrl && !shift.Shift)
        AddToSelection(*node);
    SetSelected(node);
}

void TEasyTreeView::MouseDown(const TMouseEvent& event)
{
    const TLifeToken alive = Token();
    TETNode* node = GetNodeAt(event.Pos.X, event.Pos.Y);
    if (event.Button == mbLeft) {
        fPressPos = event.Pos;
        // Only a plain press can become a drag or a click. This is stored before selecting, since
        // a selection handler may destroy the tree.
        fPressedNode = event.Shift.Shift || event.Shift.Ctrl ? nullptr : node;
        SelectByLeftPress(node, event.Shift);
    } else if (event.Button == mbRight) {
        SelectAlone(node);
    }
    if (alive)
        TCustomEasyTreeView::MouseDown(event);
}

void TEasyTreeView::MouseMove(const TMouseEvent& event)
{
    const TLifeToken alive = Token();
    TCustomEasyTreeView::MouseMove(event);
    if (!alive || !fPressedNode)
        return;
    const TPoint moved = event.Pos - fPressPos;
    if (std::max(std::abs(moved.X), std::abs(moved.Y)) > NodeDragThreshold) {
        // Forgetting the node makes OnNodeDrag fire once for each press, and keeps MouseUp from
        // taking the release for a click.
        fPressedNode = {};
        Fire(OnNodeDrag);
    }
}

void TEasyTreeView::MouseUp(const TMouseEvent& event)
{
    // A node lives no longer than its tree, so the one test serves for both.
    const TWeak<TETNode> clicked = event.Button == mbLeft ? std::exchange(fPressedNode, {}) : nullptr;
    TCustomEasyTreeView::MouseUp(event);
    // The press may have kept a multiple selection so that it could be dragged. A release without
    // a drag reduces it to this node.
    if (clicked)
        SelectAlone(clicked.Get());
    // Tested again, because selecting may have fired a handler that deleted the node.
    if (clicked && clicked->Expanded())
        DoCollapse(*clicked.Get());
    else if (clicked)
        DoExpand(*clicked.Get());
}

} // namespace kestu::controls
