/*
 * Keeps a bitmap the size of its window and opens or closes that window over an owner.
 */
#include "dialogs/GraphicOverlay.h"

namespace kestu::dialogs {

TGraphicOverlay::TGraphicOverlay(forms::TForm& owner) : fOwner(&owner)
{
    SetBounds(forms::TRect::FromSize(10, 10, 100, 100));
}

void TGraphicOverlay::SetBounds(const forms::TRect& bounds)
{
    fWindow.Buffer.SetSize(bounds.Width(), bounds.Height());
    fWindow.SetBoundsRect(bounds);
}

void TGraphicOverlay::SetVisible(bool visible)
{
    // Once the owner is gone, a request to show closes the window instead.
    if (visible && fOwner)
        fWindow.ShowOverlay(fOwner.Get());
    else
        fWindow.Close();
}

} // namespace kestu::dialogs
