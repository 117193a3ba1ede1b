/*
 * Moves the value by the travel since the last mouse event, starting from the position at the
 * press. The running result is kept in fOldPos, so a handler that writes another position does not
 * disturb the drag.
 */
#include "controls/VstCustomSlider.h"

namespace kestu::controls {

void TVstCustomSlider::MouseDown(const TMouseEvent& event)
{
    const forms::TLifeToken alive = Token();
    TVstSliderBase::MouseDown(event);
    if (!alive)
        return;
    fOldPos = fPos;
    fOldMouse = event.Pos;
}

void TVstCustomSlider::MouseMove(const TMouseEvent& event)
{
    const forms::TLifeToken alive = Token();
    TVstSliderBase::MouseMove(event);
    if (!alive || !event.Shift.Left || !MouseCapture())
        return;
    const int pixels = fSliderMode == smVertical ? fOldMouse.Y - event.Pos.Y : event.Pos.X - fOldMouse.X;
    // Clamped on every move, so turning back at an end takes effect at once.
    fOldPos = ClampToUnit(Dragged(fOldPos, pixels, event.Shift));
    fOldMouse = event.Pos;
    SetPos(fOldPos);
    NotifyChange();
}

} // namespace kestu::controls
