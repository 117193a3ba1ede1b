/*
 * Places a target control by working out new bounds from its own position, its parent or an anchor
 * control. Most placing calls end in SetPos, which keeps the size and turns a chosen corner into a
 * new top left, while LineUp serves both the anchor's and the parent's edges. The target's bounds
 * are read afresh in every step, so order in a chain matters: MatchWidth before SnapToEdge centres
 * the new width, not the old one.
 */
#include "compositing/JuxLayoutWizard.h"

#include "platform/system/Require.h"

namespace kestu::compositing {

namespace {

// Ends the switches that cover their whole enum, for a value cast from outside it.
[[noreturn]] void RefuseLayoutValue()
{
    throw std::invalid_argument("Type not handled.");
}

// For a parent of 100 and a control of 40, spare is 60 and the results are 0, 30 and 60. A control
// larger than its parent gets a negative indent unless it is placed near.
int IndentFor(TKavrinAlign align, int spare)
{
    switch (align) {
    case AlignNear: return 0;
    case AlignCenter: return spare / 2;
    case AlignFar: return spare;
    }
    RefuseLayoutValue();
}

} // namespace

TJuxLayoutWizard& TJuxLayoutWizard::Anchor(forms::TControl& anchorControl)
{
    fAnchor = &anchorControl;
    return *this;
}

TJuxLayoutWizard& TJuxLayoutWizard::ClearAnchor()
{
    fAnchor = {};
    return *this;
}

TRect TJuxLayoutWizard::AnchorBounds() const
{
    platform::Require(static_cast<bool>(fAnchor));
    return fAnchor->BoundsRect();
}

TJuxLayoutWizard& TJuxLayoutWizard::Move(int offsetX, int offsetY)
{
    return SetPos(fTarget.Left() + offsetX, fTarget.Top() + offsetY);
}

TJuxLayoutWizard& TJuxLayoutWizard::MoveChildren(int offsetX, int offsetY)
{
    // Moves direct children only, each through a temporary wizard of its own; the target's own
    // bounds stay as they are.
    for (forms::TControl* child : fTarget.Controls())
        TJuxLayoutWizard(*child).Move(offsetX, offsetY);
    return *this;
}

TJuxLayoutWizard& TJuxLayoutWizard::SetSize(int width, int height)
{
    fTarget.SetSize(width, height);
    return *this;
}

TJuxLayoutWizard& TJuxLayoutWizard::SetPos(int x, int y, TAlignPoint alignPoint)
{
    // The size is kept, so a right or bottom corner is reached by subtracting it: TopRight at x =
    // 100 with a width of 40 puts the left at 60.
    const bool isRight = alignPoint == TopRight || alignPoint == BottomRight;
    const bool isBottom = alignPoint == BottomLeft || alignPoint == BottomRight;
    fTarget.SetBoundsRect(
        fTarget.ClientRect().Moved(isRight ? x - fTarget.Width() : x, isBottom ? y - fTarget.Height() : y));
    return *this;
}

TJuxLayoutWizard& TJuxLayoutWizard::AdjustBounds(int left, int top, int right, int bottom)
{
    // Negative margins push the edges outwards: 5 for left and right starts the control 5 further
    // left and makes it 10 wider.
    fTarget.SetBoundsRect(forms::TMargins{-left, -top, -right, -bottom}.Inside(fTarget.BoundsRect()));
    return *this;
}

TJuxLayoutWizard& TJuxLayoutWizard::MatchWidth()
{
    return SetSize(AnchorBounds().Width(), fTarget.Height());
}

TJuxLayoutWizard& TJuxLayoutWizard::MatchHeight()
{
    return SetSize(fTarget.Width(), AnchorBounds().Height());
}

TJuxLayoutWizard& TJuxLayoutWizard::SnapToEdge(TControlFeature snapPoint)
{
    const TRect anchor = AnchorBounds();
    // Bounds are relative to the parent, so the two can only be compared under the same one.
    platform::Require(fAnchor->Parent() == fTarget.Parent());
    // An anchor at 20 with a width of 100 and a target 40 wide give 20 + 30 = 50.
    const int left = anchor.Left + (anchor.Width() - fTarget.Width()) / 2;
    const int top = anchor.Top + (anchor.Height() - fTarget.Height()) / 2;
    switch (snapPoint) {
    case LeftEdge: return SetPos(anchor.Left, top, TopRight);
    case RightEdge: return SetPos(anchor.Right, top);
    case TopEdge: return SetPos(left, anchor.Top, BottomLeft);
    case BottomEdge: return SetPos(left, anchor.Bottom);
    }
    throw std::invalid_argument("Snap Point type not handled.");
}

TJuxLayoutWizard& TJuxLayoutWizard::AlignEdge(TControlFeature edge)
{
    return LineUp(edge, AnchorBounds());
}

TJuxLayoutWizard& TJuxLayoutWizard::SnapToParentEdge(TControlFeature snapPoint)
{
    return fTarget.Parent() ? LineUp(snapPoint, fTarget.Parent()->ClientRect()) : *this;
}

TJuxLayoutWizard& TJuxLayoutWizard::LineUp(TControlFeature edge, const TRect& with)
{
    switch (edge) {
    case LeftEdge: return SetPos(with.Left, fTarget.Top());
    case RightEdge: return SetPos(with.Right, fTarget.Top(), TopRight);
    case TopEdge: return SetPos(fTarget.Left(), with.Top);
    case BottomEdge: return SetPos(fTarget.Left(), with.Bottom, BottomLeft);
    }
    RefuseLayoutValue();
}

TJuxLayoutWizard& TJuxLayoutWizard::AlignWithinParent(TKavrinAlign horzAlign, TKavrinAlign vertAlign)
{
    const forms::TControl* parent = fTarget.Parent();
    if (!parent)
        return *this;
    return SetPos(IndentFor(horzAlign, parent->Width() - fTarget.Width()),
                  IndentFor(vertAlign, parent->Height() - fTarget.Height()));
}

} // namespace kestu::compositing
