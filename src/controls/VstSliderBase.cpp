/*
 * Turns drag distances into slider values and draws the outline in the hover or normal colour.
 */
#include "controls/VstSliderBase.h"

namespace kestu::controls {

float TVstSliderBase::Dragged(float from, int pixels, forms::TShiftState shift) const
{
    // From 0.5, 20 pixels at the default rates lead to 0.7, or to 0.52 with Shift.
    return static_cast<float>(from + pixels * 0.01 * (shift.Shift ? RateSlow : Rate));
}

void TVstSliderBase::DrawOutline(double cornerRadius)
{
    const platform::TRgba color = ColorToArgb(IsMouseOver() ? fColorActive : fColorNormal);
    const int inset = fOutlineWidth;
    platform::TAgg2D& renderer = BufferInterface();
    renderer.SetLineWidth(fOutlineWidth);
    renderer.SetLineColor(color);
    renderer.NoFill();
    renderer.RoundedRect(inset, inset, Width() - inset - 1, Height() - inset - 1, cornerRadius);
    // Set after the outline is drawn, to replace the `NoFill` that kept its inside empty.
    renderer.SetFillColor(color);
}

} // namespace kestu::controls
