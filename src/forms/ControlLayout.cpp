/*
 * Docks child controls along the edges of their parent and carries changes of bounds through the
 * tree. New bounds make the parent lay out its children again, then the control its own, and that
 * layout sets bounds in turn, so the calls are recursive. The early return for equal bounds and
 * the fIsAligning flag bring the recursion to an end.
 */
#include "forms/Control.h"

#include "forms/FormWindow.h"
#include "forms/ScopedValue.h"

namespace kestu::forms {

namespace {

/// Cuts the place of an aligned control, with its margins, off the free area.
TRect TakePlace(TRect& free, const TControl& control)
{
    const TMargins& margins = control.Margins();
    const int width = control.Width() + margins.Left + margins.Right;
    const int height = control.Height() + margins.Top + margins.Bottom;
    // With alTop, a height of 20 and margins of 4 above and below, 28 comes off the free area;
    // from 0 to 100 it shrinks to 28 to 100, and the control gets 4 to 24.
    TRect place = free;
    switch (control.Align()) {
    case alTop: free.Top = place.Bottom = place.Top + height; break;
    case alBottom: free.Bottom = place.Top = place.Bottom - height; break;
    case alLeft: free.Left = place.Right = place.Left + width; break;
    case alRight: free.Right = place.Left = place.Right - width; break;
    case alNone:
    case alClient: break;
    }
    return margins.Inside(place);
}

} // namespace

void TControl::SetBounds(int left, int top, int width, int height)
{
    const TRect bounds = TRect::FromSize(left, top, std::max(width, 0), std::max(height, 0));
    if (bounds == fBounds)
        return;
    const bool isResized = bounds.Width() != Width() || bounds.Height() != Height();
    // Both the old and the new area need painting, hence one call on either side of the
    // assignment.
    InvalidateRect(ClientRect());
    fBounds = bounds;
    InvalidateRect(ClientRect());
    RealignParent();
    if (isResized) {
        Realign();
        // Weak copies keep the loop valid when a child's reaction adds, removes or destroys
        // controls.
        for (const auto& child : std::vector<TWeak<TControl>>(fControls.begin(), fControls.end()))
            if (child)
                child->ParentResized();
        Resized();
    }
}

void TControl::SetAlign(TAlign align)
{
    if (std::exchange(fAlign, align) != align && fParent)
        fParent->Realign();
}

void TControl::SetMargins(const TMargins& margins)
{
    fMargins = margins;
    RealignParent();
}

void TControl::SetPadding(const TMargins& padding)
{
    fPadding = padding;
    Realign();
}

void TControl::RealignParent()
{
    if (fParent && fAlign != alNone)
        fParent->Realign();
}

void TControl::Realign()
{
    // A nested request is dropped, not queued.
    if (fIsAligning)
        return;
    const TScopedValue aligning(fIsAligning, true);
    AlignControls();
}

void TControl::AlignControls()
{
    // A child's OnResize may add or remove children.
    const std::vector<TWeak<TControl>> children(fControlsByAge.begin(), fControlsByAge.end());
    TRect free = fPadding.Inside(ClientRect());
    // This order decides the corners: top and bottom take the full width, left and right share the
    // height between them, and the client gets what remains.
    for (const TAlign align : {alTop, alBottom, alLeft, alRight, alClient})
        for (const auto& child : children)
            if (child && child->fParent == this && child->fVisible && child->fAlign == align)
                child->SetBoundsRect(TakePlace(free, *child.Get()));
}

TPoint TControl::ClientToForm(TPoint pos) const
{
    // The root adds nothing of its own bounds, so the result is relative to the form's client
    // area.
    return fParent ? fParent->ClientToForm(pos + fBounds.TopLeft()) : pos;
}

TPoint TControl::ClientToScreen(TPoint pos) const
{
    TFormWindow* window = TFormWindow::Of(*this);
    return ClientToForm(pos) + (window ? window->Native().ScreenOrigin() : TPoint{});
}

} // namespace kestu::forms
