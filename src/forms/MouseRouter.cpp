/*
 * Turns the mouse events of a form into calls on single controls. Down, Move, Up and Leave run
 * their work through Dispatch, which counts nesting in fDepth and afterwards carries out a Cancel
 * that was asked for meanwhile. From the first press to the last release events go to fCaptured,
 * whatever lies under the pointer; otherwise they go to fHovered. Handlers are reached through
 * Send, so the code after such a call must expect changed members and vanished controls.
 */
#include "forms/MouseRouter.h"

#include "forms/ScopedValue.h"

namespace kestu::forms {

using namespace platform;

namespace {

bool IsHeld(const TShiftState& state, TMouseButton button)
{
    return button == mbLeft ? state.Left : button == mbRight ? state.Right : state.Middle;
}

TPoint PosIn(const TControl& control, TPoint inForm)
{
    return inForm - control.ClientToForm({});
}

TMouseEvent EventFor(const TControl& control, TMouseEvent event)
{
    event.Pos = PosIn(control, event.Pos);
    return event;
}

} // namespace

void TMouseRouter::Down(const TMouseEvent& event)
{
    // The system has lost a release.
    if (IsHeld(fHeld, event.Button))
        Cancel();
    Dispatch([&] { Press(event); });
}

void TMouseRouter::Move(const TMouseEvent& event)
{
    // No button is reported although one is held, so its release was never seen. Cancelling first
    // lets this move hover as usual.
    if (fHeld.AnyButton() && !event.Shift.AnyButton())
        Cancel();
    Dispatch([&] {
        fLast = event;
        if (!fHeld.AnyButton())
            SetHovered(TargetAt(event.Pos));
        // Runs before the check of Dragged(), so the move that crosses the threshold already
        // belongs to the drag and sends no MouseMove.
        FollowDrag(event);
        if (!Dragged())
            Send(fHeld.AnyButton() ? fCaptured : fHovered,
                 [&](TControl& control) { control.MouseMove(EventFor(control, event)); });
    });
}

void TMouseRouter::Up(const TMouseEvent& event)
{
    // After a Cancel nothing is held, so the real release that follows must not send a second
    // MouseUp.
    if (!IsHeld(fHeld, event.Button))
        return;
    Dispatch([&] {
        fLast = event;
        Release(event, false);
        // Hover stands still while a button is held and catches up here, unless a waiting Cancel
        // is about to clear it.
        if (!fHeld.AnyButton() && !fIsCancelWaiting)
            SetHovered(TargetAt(event.Pos));
    });
}

void TMouseRouter::Wheel(const TMouseEvent& event)
{
    // Parts of a notch add up: two events of half a notch give no turn and then one. Division
    // truncates toward zero and the remainder keeps its sign, so both directions behave alike.
    fWheelRest += event.WheelDelta;
    const int notches = fWheelRest / WheelNotch;
    fWheelRest %= WheelNotch;
    for (int turn = 0; turn < std::abs(notches); ++turn)
        Bubble(event.Pos, [&](TControl& control) {
            const TMouseEvent local = EventFor(control, event);
            return notches > 0 ? control.MouseWheelUp(local) : control.MouseWheelDown(local);
        });
}

void TMouseRouter::Leave()
{
    if (!fHeld.AnyButton())
        Dispatch([&] { SetHovered(nullptr); });
}

void TMouseRouter::DropFiles(TFileDropEvent event)
{
    // The form position is kept apart because event.Pos is overwritten for each control on the way
    // up; converting it again would subtract offsets twice.
    const TPoint pos = event.Pos;
    Bubble(pos, [&](TControl& control) {
        event.Pos = PosIn(control, pos);
        return control.FileDrop(event);
    });
}

void TMouseRouter::Cancel()
{
    fIsCancelWaiting = true;
    if (fDepth > 0)
        return;
    // A Cancel from a handler that runs in here sees a depth above zero and returns, instead of
    // starting a second round.
    const TScopedValue depth(fDepth, 1);
    ReleaseAll();
    SetHovered(nullptr);
    fIsCancelWaiting = false;
}

void TMouseRouter::BeginDrag(TControl& source, int threshold)
{
    // The drag starts at the last event's position and stays inactive until FollowDrag sees enough
    // travel.
    if (fHeld.Left && !fDrag)
        fDrag = TDrag{.Source = &source, .Start = fLast.Pos, .Threshold = threshold};
}

TCursor TMouseRouter::Cursor() const
{
    if (Dragged())
        return fDrag->AcceptedBy ? crDrag : crNoDrop;
    const TControl* control = fHeld.AnyButton() ? Captured() : Hovered();
    return control ? control->Cursor() : crDefault;
}

void TMouseRouter::Dispatch(const TNotifyEvent& step)
{
    // What arrives in the nested loop of a handler belongs to the gesture that the loop's dialog has ended.
    if (fIsCancelWaiting)
        return;
    {
        // The inner scope restores fDepth before Cancel is called below, which would otherwise
        // only set its flag again. In a nested Dispatch the depth is still above zero, so the
        // outermost one does the work.
        const TScopedValue depth(fDepth, fDepth + 1);
        step();
    }
    if (fIsCancelWaiting)
        Cancel();
}

void TMouseRouter::Press(const TMouseEvent& event)
{
    fLast = event;
    if (!fHeld.AnyButton()) {
        SetHovered(TargetAt(event.Pos));
        fCaptured = fHovered;
    }
    const TWeak<TControl> target = fCaptured;
    const bool isDouble = event.Button == mbLeft && event.DoubleClick;
    // The second press of a double click counts as another click only when the control has no
    // OnDblClick.
    if (event.Button == mbLeft)
        fIsClick = target && !(isDouble && target->OnDblClick);
    if (target && target->TabStop)
        Send(target, [](TControl& control) { control.SetFocus(); });
    if (isDouble)
        Send(target, [](TControl& control) { control.DblClick(); });
    if (fIsCancelWaiting)
        return;
    // Set before MouseDown, so that BeginDrag works from that handler, but after the check above,
    // so that a cancelled press brings no MouseUp without its MouseDown.
    fHeld.SetButton(event.Button, true);
    Send(target, [&](TControl& control) { control.MouseDown(EventFor(control, event)); });
}

void TMouseRouter::Release(const TMouseEvent& event, bool isCancelled)
{
    // Kept locally because fCaptured is emptied before the handlers run. The order they see is
    // DragDrop, EndDrag, Click, MouseUp.
    const TWeak<TControl> target = fCaptured;
    fHeld.SetButton(event.Button, false);
    if (!fHeld.AnyButton())
        fCaptured = {};
    if (event.Button == mbLeft) {
        FinishDrag(event, isCancelled);
        if (std::exchange(fIsClick, false) && !isCancelled && TargetAt(event.Pos) == target.Get())
            Send(target, [](TControl& control) { control.Click(); });
    }
    Send(target, [&](TControl& control) { control.MouseUp(EventFor(control, event)); });
}

void TMouseRouter::ReleaseAll()
{
    TMouseEvent event = fLast;
    event.DoubleClick = false;
    for (const TMouseButton button : {mbMiddle, mbRight, mbLeft}) {
        event.Button = button;
        event.Shift.SetButton(button, false);
        if (IsHeld(fHeld, button))
            Release(event, true);
    }
    // Needed when a press was cancelled before its button counted as held, since Release then
    // never ran.
    fCaptured = {};
}

void TMouseRouter::FollowDrag(const TMouseEvent& event)
{
    if (!fDrag || !fDrag->Source)
        return;
    const TPoint travel = event.Pos - fDrag->Start;
    // The longer axis counts: with a threshold of 5, a travel of (3, -4) is too short and (3, -5)
    // starts the drag. Once active, it stays so even back at the start.
    if (!fDrag->IsActive && std::max(std::abs(travel.X), std::abs(travel.Y)) < fDrag->Threshold)
        return;
    fDrag->IsActive = true;
    fIsClick = false;

    TControl& source = *fDrag->Source.Get();
    const TWeak<TControl> target = TargetAt(event.Pos);
    bool isAccepted = false;
    Send(target, [&](TControl& control) {
        isAccepted = control.DragOver({source, PosIn(control, event.Pos), event.Shift});
    });
    // Looked at again because a release in a nested loop of the DragOver handler may have ended
    // the drag.
    if (fDrag)
        fDrag->AcceptedBy = isAccepted ? target : TWeak<TControl>();
}

void TMouseRouter::FinishDrag(const TMouseEvent& event, bool isCancelled)
{
    // Asks once more at the point of release, so that AcceptedBy fits the final position and shift
    // keys.
    if (Dragged() && !isCancelled)
        FollowDrag(event);
    if (!fDrag)
        return;
    // Taken out before the handlers run, so Dragged() is already null in them. The source gets
    // EndDrag even if the drag was cancelled or never became active.
    const TDrag drag = *std::exchange(fDrag, std::nullopt);
    if (drag.Source && !isCancelled && !fIsCancelWaiting)
        Send(drag.AcceptedBy, [&](TControl& control) {
            control.DragDrop({*drag.Source.Get(), PosIn(control, event.Pos), event.Shift});
        });
    Send(drag.Source, [](TControl& control) { control.EndDrag(); });
}

void TMouseRouter::SetHovered(TControl* control)
{
    if (control == fHovered.Get())
        return;
    const TWeak<TControl> entered = control;
    // fHovered changes before any handler runs, so a nested call compares with the new control.
    const TWeak<TControl> left = std::exchange(fHovered, entered);
    for (const auto& changed : {left, entered})
        if (changed && changed->fRepaintsOnHover)
            changed->Invalidate();
    Send(left, [](TControl& target) { target.MouseLeave(); });
    Send(entered, [](TControl& target) { target.MouseEnter(); });
}

TControl* TMouseRouter::TargetAt(TPoint pos) const
{
    TControl* control = fForm && fForm->IsOpen() ? fForm->ControlAt(pos) : nullptr;
    // A disabled control gives null and not its parent, so the event goes to nobody.
    return control && control->Enabled() ? control : nullptr;
}

TControl* TMouseRouter::InForm(const TWeak<TControl>& control) const
{
    return fForm && fForm->ContainsControl(control.Get()) ? control.Get() : nullptr;
}

void TMouseRouter::Send(const TWeak<TControl>& control, const std::function<void(TControl&)>& step) const
{
    if (TControl* target = InForm(control))
        fForm->RunHandler([&] { step(*target); });
}

void TMouseRouter::Bubble(TPoint pos, const std::function<bool(TControl&)>& takes) const
{
    // The weak pointer ends the walk if a handler destroys the control. When Send finds it outside
    // the form, isTaken stays true and ends it too.
    for (TWeak<TControl> control = TargetAt(pos); control; control = control ? control->Parent() : nullptr) {
        bool isTaken = true; // also by a handler that throws
        Send(control, [&](TControl& target) { isTaken = takes(target); });
        if (isTaken)
            return;
    }
}

} // namespace kestu::forms
