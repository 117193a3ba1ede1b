/*
 * Draws a range between two positions and lets the mouse change it. The press chooses the nearer
 * end and notes both the start and the distance between the ends; each move then adds the travel
 * since the last event. The two positions may cross, so neither is always the lower.
 */
#include "controls/VstDualSlider.h"

#include "platform/system/Numbers.h"

namespace kestu::controls {

void TVstDualSlider::SetRange(float low, float high)
{
    // Crossed ends stay crossed. With ends at 0.8 and 0.2, the range 0.3..0.6 puts 0.6 in the
    // first and 0.3 in the second.
    const bool isCrossed = fPos1 > fPos2;
    SetPos1(isCrossed ? high : low);
    SetPos2(isCrossed ? low : high);
}

void TVstDualSlider::DrawControl()
{
    DrawOutline(0);
    const double start = OutlineWidth() + InnerSpace();
    const double track = Height() - 1 - 2 * start;
    // Position 1 is the top row. With a height of 101 and a start of 3 the track is 94, so
    // position 0 lies at 97.
    const auto rowOf = [&](float pos) { return start + (1 - pos) * track; };
    BufferInterface().Rectangle(start, rowOf(fPos1), Width() - 1 - start, rowOf(fPos2));
}

void TVstDualSlider::MouseDown(const TMouseEvent& event)
{
    const forms::TLifeToken alive = Token();
    TVstSliderBase::MouseDown(event);
    if (!alive)
        return;
    const auto distanceTo = [&](float pos) { return std::abs(platform::Round((1.0 - pos) * Height()) - event.Pos.Y); };
    // On a tie the first end is grabbed.
    fIsPos2Grabbed = distanceTo(fPos2) < distanceTo(fPos1);
    // A right drag follows the first end, whichever is nearer, and the second keeps its signed
    // distance from it.
    fOldPos = event.Button == platform::mbRight ? fPos1 : GrabbedPos();
    fOldDistance = fPos2 - fPos1;
    fOldY = event.Pos.Y;
}

void TVstDualSlider::MouseMove(const TMouseEvent& event)
{
    const forms::TLifeToken alive = Token();
    TVstSliderBase::MouseMove(event);
    if (!alive || !MouseCapture())
        return;
    const float pos = Dragged(fOldPos, fOldY - event.Pos.Y, event.Shift);
    if (event.Shift.Left) {
        fOldPos = ClampToUnit(pos);
        Change(GrabbedPos(), fOldPos);
    } else if (event.Shift.Right) {
        // Not held within the range, so that a pair pushed against an end opens again on the way back.
        fOldPos = pos;
        SetPos1(ClampToUnit(pos));
        // Ends at 0.7 and 0.9 pushed up by 0.2 show 0.9 and 1, and moving back by 0.2 restores
        // both.
        SetPos2(ClampToUnit(pos + fOldDistance));
    }
    fOldY = event.Pos.Y;
    // Last, because the handler may destroy the slider. It fires for each captured move, even when
    // neither end has changed.
    NotifyChange();
}

} // namespace kestu::controls
