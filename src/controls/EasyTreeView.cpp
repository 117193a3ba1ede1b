// The tree's layout, scrolling and painting.
#include "controls/EasyTreeView.h"

#include "platform/graphics/TextLayout.h"
#include "platform/system/Numbers.h"

namespace kestu::controls {

using namespace platform;
using forms::Fire;

namespace {

constexpr int IconGap = 2;
constexpr int RoomBesideContent = 19;
constexpr int RoomBelowContent = 30;
constexpr int MaxViewsAcross = 3;
constexpr int RowsKeptInView = 3;
/// Icons and letters may be taller than their rows.
constexpr int RowsDrawnBeyondView = 2;

int OffsetWithin(int offset, int content, int view)
{
    // For content 500 in a view of 200 the range is -300 to 0, so -400 becomes -300. Content
    // smaller than the view always gets 0.
    return std::min(0, std::max(offset, view - content));
}

float ShareInView(int content, int view)
{
    return content > view ? static_cast<float>(view) / static_cast<float>(content) : 1;
}

float ShareLeftToScroll(int offset, int content, int view)
{
    // For content 500, view 200 and offset -75 this is 225 / 300 = 0.75.
    return content > view ? static_cast<float>(content - view + offset) / static_cast<float>(content - view) : 1;
}

int OffsetAtShare(float share, int content, int view)
{
    // Counts from the other end than ShareLeftToScroll: with the same sizes, a share of 0.25 gives
    // -75.
    return -Round(static_cast<double>(ClampToUnit(share)) * (content - view));
}

} // namespace

void TEasyTreeView::SetDefaultNodeHeight(int height)
{
    // Hit testing and drawing divide by the row height, so it must not become 0.
    fDefaultNodeHeight = std::max(height, 1);
    Invalidate();
}

void TEasyTreeView::SetFontSize(int size)
{
    TFont font = Font();
    font.SetSize(size);
    SetFont(font);
    SetDefaultNodeHeight(LineHeight(font));
}

void TEasyTreeView::FontChanged()
{
    // Goes through collapsed branches too, whose nodes would otherwise show up later with widths
    // of the old font.
    for (TETNode* node = GetFirstNode(); node; node = GetNextNode(*node))
        node->fCaptionWidth.reset();
    Invalidate();
}

void TEasyTreeView::SetBounds(int left, int top, int width, int height)
{
    const forms::TLifeToken alive = Token();
    // The scroll events may set the size again, and would never end if the same size measured the tree anew.
    const bool isResized = width != Width() || height != Height();
    fNeedsRedraw |= isResized;
    TCustomEasyTreeView::SetBounds(left, top, width, height);
    if (alive && isResized && width > 0 && height > 0)
        CalcTreeDimensions();
}

void TEasyTreeView::CalcTreeDimensions()
{
    int width = Width();
    // Only nodes with rows count, and each gets a row height of room for an icon, whether it has
    // one or not. With the default sizes, a caption of 100 at depth 2 needs 24 + 4 + 16 + 100 + 19
    // = 163.
    for (TETNode* node : Rows())
        width = std::max(width, node->Depth() * ChildIndent + RootIndent + fDefaultNodeHeight + CaptionWidth(*node) +
                                    RoomBesideContent);
    fTreeWidth = std::min(width, MaxViewsAcross * Width());
    // Ten rows of 16 make 190, unless the view is higher.
    fTreeHeight = std::max(static_cast<int>(Rows().size()) * fDefaultNodeHeight + RoomBelowContent, Height());
    // Collapsing or deleting can shorten the content, which would leave a view scrolled far down
    // beyond its end.
    fOffset = {OffsetWithin(fOffset.X, fTreeWidth, Width()), OffsetWithin(fOffset.Y, fTreeHeight, Height())};
    Invalidate();

    // The first handler may destroy the tree, so the second event waits for this check.
    const forms::TLifeToken alive = Token();
    Fire(OnScrollXChange);
    if (alive)
        Fire(OnScrollYChange);
}

int TEasyTreeView::CaptionWidth(const TETNode& node) const
{
    // Kept until the caption or the font changes, since measuring the tree asks for the width of
    // every row.
    if (!node.fCaptionWidth)
        node.fCaptionWidth = MeasureText(Font(), node.Caption());
    return *node.fCaptionWidth;
}

TRect TEasyTreeView::CaptionRect(const TETNode& node, bool hasIcon) const
{
    const int left = RootIndent + fDrawnOffset.X + node.Depth() * ChildIndent;
    return TRect::FromSize(hasIcon ? left + fDefaultNodeHeight + IconGap : left, RowTop(RowOf(node), fDrawnOffset.Y),
                           CaptionWidth(node), fDefaultNodeHeight);
}

TRect TEasyTreeView::NodeRect(const TETNode& node) const
{
    TRect area = CaptionRect(node, false);
    // The left edge is where the icon goes; an icon pushes only the right edge out, by the row
    // height and the gap, 18 by default.
    area.Right = CaptionRect(node, Fire(OnGetNodeBitmap, node) != nullptr).Right;
    return area;
}

TETNode* TEasyTreeView::GetNodeAt(int x, int y) const
{
    // With the default sizes, y = 40 unscrolled gives (40 - 4) / 16 = 2, the third row. A point
    // above the first row counts as on it, and one left of a node as on that node.
    TETNode* node = NodeOfRow(std::max(y - RowTop(0, fDrawnOffset.Y), 0) / fDefaultNodeHeight);
    return node && x < NodeRect(*node).Right ? node : nullptr;
}

bool TEasyTreeView::IsNodeInView(const TETNode& node) const
{
    const int top = RowTop(RowOf(node), fDrawnOffset.Y);
    // A row that is cut off at either edge does not count as in view.
    return top >= 0 && top + fDefaultNodeHeight <= Height();
}

void TEasyTreeView::SetTreeOffsetX(int offset)
{
    offset = OffsetWithin(offset, fTreeWidth, Width());
    // Stopping when nothing changed also ends the loop if a scroll handler sets the same offset
    // again.
    if (std::exchange(fOffset.X, offset) == offset)
        return;
    Invalidate();
    Fire(OnScrollXChange);
}

void TEasyTreeView::SetTreeOffsetY(int offset)
{
    offset = OffsetWithin(offset, fTreeHeight, Height());
    if (std::exchange(fOffset.Y, offset) == offset)
        return;
    Invalidate();
    Fire(OnScrollYChange);
}

float TEasyTreeView::ScrollRangeX() const
{
    return ShareInView(fTreeWidth, Width());
}

float TEasyTreeView::ScrollRangeY() const
{
    return ShareInView(fTreeHeight, Height());
}

float TEasyTreeView::ScrollPosX() const
{
    return ShareLeftToScroll(fOffset.X, fTreeWidth, Width());
}

float TEasyTreeView::ScrollPosY() const
{
    return ShareLeftToScroll(fOffset.Y, fTreeHeight, Height());
}

void TEasyTreeView::SetScrollPosX(float pos)
{
    SetTreeOffsetX(OffsetAtShare(pos, fTreeWidth, Width()));
}

void TEasyTreeView::SetScrollPosY(float pos)
{
    SetTreeOffsetY(OffsetAtShare(pos, fTreeHeight, Height()));
}

void TEasyTreeView::ScrollIntoView(const TETNode* node)
{
    if (!node)
        return;
    // Goes by the current offset, not the drawn one, because an earlier scroll may not have been
    // painted yet.
    const int top = RowTop(RowOf(*node), fOffset.Y);
    const int overhang = top + RowsKeptInView * fDefaultNodeHeight - Height();
    // At most one correction applies in a view of three rows or more. With rows of 16, a height of
    // 100 and a top of 90, the overhang is 38, which brings the top to 52 and the end of the third
    // row to 100.
    SetTreeOffsetY(fOffset.Y - std::min(top, 0) - std::max(overhang, 0));
}

void TEasyTreeView::Invalidate()
{
    fNeedsRedraw = true;
    TCustomEasyTreeView::Invalidate();
}

void TEasyTreeView::Paint(TCanvas& canvas)
{
    const TSharedBitmap background = Fire(OnGetBackground);
    // With a background the tree is drawn anew at each paint; without one, the buffer is reused
    // until something invalidates it.
    if (fNeedsRedraw || background)
        Redraw(background.get());
    fBuffer.DrawTo(canvas);
}

void TEasyTreeView::Redraw(const TBitmap* background)
{
    // Cleared first, so that an invalidation by a handler during the drawing still leads to
    // another redraw.
    fNeedsRedraw = false;
    // CaptionRect places rows by this copy, so it must be taken before any node is drawn. Hit
    // tests then agree with the picture on screen even if the tree has scrolled since.
    fDrawnOffset = fOffset;
    fBuffer.SetSize(Width(), Height());
    fBuffer.BufferInterface().ClearAll(ColorToArgb(clWhite));
    // The picture is the parent's, so it is shifted back by the tree's own position to line up
    // with it.
    if (background)
        fBuffer.TransformImage(*background, -BoundsRect().TopLeft());
    fBuffer.UpdateFont(Font());
    fBuffer.BufferInterface().SetTextAlignment(txLeft, txCenter);

    // With rows of 16, an offset of -100 and a height of 160, row 6 is at the top, and rows 4 to
    // 18 are drawn. Numbers outside the tree find no node.
    const int firstRow = -RowTop(0, fOffset.Y) / fDefaultNodeHeight - RowsDrawnBeyondView;
    const int lastRow = firstRow + Height() / fDefaultNodeHeight + 2 * RowsDrawnBeyondView;
    for (int row = firstRow; row <= lastRow; ++row)
        if (TETNode* node = NodeOfRow(row))
            DrawNode(*node);
}

void TEasyTreeView::DrawNode(const TETNode& node)
{
    const TSharedBitmap icon = Fire(OnGetNodeBitmap, node);
    if (icon)
        fBuffer.TransformImage(*icon, CaptionRect(node, false).TopLeft());
    const TRect caption = CaptionRect(node, icon != nullptr);
    // Drawn before the caption, so that the text lies on top of the highlight.
    if (node.fIsSelected) {
        TAgg2D highlight = fBuffer.BufferInterface();
        highlight.SetFillColor(ColorToArgb(SelectedNodeColor, SelectedNodeAlpha));
        highlight.SetLineColor(ColorToArgb(SelectedNodeColor, SelectedNodeAlpha));
        highlight.Rectangle(caption.Left, caption.Top, caption.Right, caption.Bottom);
    }
    // Redraw has set the text to be centred vertically, hence the middle of the row.
    fBuffer.TextOut(caption.Left, caption.Top + fDefaultNodeHeight / 2.0, node.Caption());
}

} // namespace kestu::controls
