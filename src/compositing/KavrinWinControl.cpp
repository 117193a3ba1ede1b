/*
 * Paints a control in two stages. Invalidate marks the back buffer dirty and asks the scheduler
 * for a repaint; PaintToContainer then rebuilds a dirty buffer and blends it into the outermost
 * container's buffer, from which Paint copies to the canvas.
 */
#include "compositing/KavrinWinControl.h"

#include "compositing/KavrinContainer.h"
#include "compositing/KavrinInvalidator.h"

namespace kestu::compositing {

TKavrinWinControl::~TKavrinWinControl()
{
    // The scheduler's lists hold plain pointers, which would dangle if the control stayed in them.
    CancelLaggyInvalidate(*this);
}

void TKavrinWinControl::SetOpacity(std::uint8_t opacity)
{
    if (std::exchange(fOpacity, opacity) != opacity)
        Invalidate();
}

void TKavrinWinControl::SetTransparent(bool transparent)
{
    if (std::exchange(fTransparent, transparent) != transparent)
        Invalidate();
}

void TKavrinWinControl::Invalidate()
{
    // Set even during an update, when no repaint is requested, so the change is still known once
    // painting resumes.
    fIsDirty = true;
    if (IsSettled())
        LaggyInvalidate(*this);
}

void TKavrinWinControl::Resized()
{
    if (!ClientRect().IsEmpty()) {
        fBackBuffer.SetSize(Width(), Height());
        Invalidate();
    }
    TControl::Resized();
}

void TKavrinWinControl::PaintToContainer(const TRect& area)
{
    // The order matters: while unsettled the flag stays set and the old picture is blended.
    // Exchanging first would lose the pending paint.
    if (IsSettled() && std::exchange(fIsDirty, false))
        PaintToBackBuffer();
    if (const TPlace place = GetTopMostContainer(); place.Container)
        place.Container->OffscreenBuffer().KavrinInterface().BlendImageWithOpacity(
            fBackBuffer.AsImage(), area, area.TopLeft() + place.Offset, fOpacity);
}

void TKavrinWinControl::Paint(TCanvas& canvas)
{
    // The container, which paints first, has already rebuilt where buffers were dirty.
    const TPlace place = GetTopMostContainer();
    if (!place.Container)
        return;
    if (std::exchange(fIsInvalidateRequired, false))
        place.Container->InvalidateRegion(ClientRect().Moved(place.Offset));
    // The negative offset brings this control's part of the common picture to the canvas origin.
    place.Container->OffscreenBuffer().DrawTo(canvas, -place.Offset);
}

} // namespace kestu::compositing
