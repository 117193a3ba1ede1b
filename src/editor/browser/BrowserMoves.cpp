// How the keys and the wheel move through the browser.
#include "editor/browser/Browser.h"

#include "platform/system/Files.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using controls::TETNode;

// MoveSelectionTo ignores a null node, so where there is no previous row the selection stays and
// its file is auditioned again.
void TBrowser::BrowserSelectPrevious()
{
    fTree.MoveSelectionTo(fTree.Selected() ? fTree.GetPrevVisible(*fTree.Selected()) : fTree.GetFirstNode());
    fTree.ScrollIntoView(fTree.Selected());
    PreviewSelectedBrowserFile();
}

void TBrowser::BrowserSelectNext()
{
    fTree.MoveSelectionTo(fTree.Selected() ? fTree.GetNextVisible(*fTree.Selected()) : fTree.GetFirstNode());
    fTree.ScrollIntoView(fTree.Selected());
    PreviewSelectedBrowserFile();
}

// An open folder is closed and stays selected; a closed folder or a file passes the selection to
// its parent. A root without an open branch keeps it. Nothing is auditioned.
void TBrowser::BrowserCollapseOrParent()
{
    TETNode* node = fTree.Selected();
    if (!node)
        node = fTree.GetFirstNode();
    else if (node->Expanded())
        fTree.DoCollapse(*node);
    else if (TETNode* parent = TBrowserTree::GetParent(*node))
        node = parent;
    fTree.MoveSelectionTo(node);
}

void TBrowser::BrowserExpandOrPreview()
{
    TETNode* node = fTree.Selected();
    if (node && node->Expanded())
        return;
    // The tree refuses to expand a file, so for a file this changes nothing and the audition below
    // does the work.
    if (node)
        fTree.DoExpand(*node);
    fTree.MoveSelectionTo(node ? node : fTree.GetFirstNode());
    PreviewSelectedBrowserFile();
}

void TBrowser::PreviewSelectedBrowserFile()
{
    if (!fTree.Selected() || !shared::GetGlobals().Options.PreviewOn)
        return;
    // Stopping comes before the file test, so that moving on to a folder silences the last sample.
    MasterEffect.StopPreview();
    if (const std::string file = fTree.SelectedFile(); platform::FileExists(file))
        Audition(file);
}

void TBrowser::ScrollByWheel(bool down, bool movesSelection)
{
    constexpr int RowsPerNotch = 3;
    const TETNode* selected = fTree.GetFirstSelected();
    // Must be asked before the tree moves, since the scrolling itself can push the selected row
    // out of view.
    const bool isSelectionInView = selected && fTree.IsNodeInView(*selected);
    for (int row = 0; row < (movesSelection ? 1 : RowsPerNotch); ++row)
        down ? fTree.MoveTreeDown() : fTree.MoveTreeUp();
    if (!movesSelection)
        return;
    // A selection that was out of view is dropped instead of moved, so the next move starts from
    // the first node.
    if (isSelectionInView)
        down ? BrowserSelectNext() : BrowserSelectPrevious();
    else
        fTree.SelectNone();
}

} // namespace kestu::editor
