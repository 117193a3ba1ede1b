/*
 * Connects the drag logic of the knob brain to a control. Mouse events reach the base first on a
 * press or move, and the brain first on a release. A changed position then repaints and fires
 * OnChange. Handlers may destroy the knob, so a life token is tested wherever work follows them.
 */
#include "controls/VstCustomKnob.h"

namespace kestu::controls {

TVstCustomKnob::TVstCustomKnob()
{
    KnobBrain.SetValueMax(1000);
    KnobBrain.StepsPerIncrement = 1;
}

void TVstCustomKnob::SetPos(float pos)
{
    // Clamped first, because the brain raises an assertion outside 0..1.
    pos = ClampToUnit(pos);
    if (pos == Pos())
        return;
    KnobBrain.SetPos(pos);
    Invalidate();
    NotifyChange();
}

void TVstCustomKnob::MouseDown(const TMouseEvent& event)
{
    const forms::TLifeToken alive = Token();
    // The right button is withheld from the base only during a drag; otherwise its press is an
    // ordinary one.
    if (!IsFineControlButton(event))
        TVstCustomControl::MouseDown(event);
    if (!alive)
        return;
    // The brain works in screen positions, since it also puts the pointer back.
    KnobBrain.MouseDown(event.Button, event.Shift, ClientToScreen(event.Pos));
    UpdateCursor();
}

void TVstCustomKnob::MouseMove(const TMouseEvent& event)
{
    const forms::TLifeToken alive = Token();
    TVstCustomControl::MouseMove(event);
    if (!alive)
        return;
    const float before = Pos();
    KnobBrain.MouseMove(event.Shift, ClientToScreen(event.Pos));
    // Travel that has not yet filled an increment leaves the position alone, so nothing fires.
    if (Pos() != before) {
        Invalidate();
        NotifyChange();
    }
}

void TVstCustomKnob::MouseUp(const TMouseEvent& event)
{
    const bool isSilent = IsFineControlButton(event);
    // First, so that a handler that throws cannot leave the knob grabbed.
    KnobBrain.MouseUp(event.Button);
    UpdateCursor();
    if (!isSilent)
        TVstCustomControl::MouseUp(event);
}

bool TVstCustomKnob::IsFineControlButton(const TMouseEvent& event) const
{
    return KnobBrain.IsGrabbed() && event.Button == platform::mbRight;
}

void TVstCustomKnob::UpdateCursor()
{
    // Acts only when capture and cursor disagree, so a cursor chosen elsewhere survives an
    // ordinary drag.
    if (KnobBrain.IsCursorCaptured() != (Cursor() == platform::crNone))
        SetCursor(KnobBrain.IsCursorCaptured() ? platform::crNone : platform::crDefault);
}

} // namespace kestu::controls
