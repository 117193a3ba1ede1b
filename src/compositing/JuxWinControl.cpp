/*
 * Extends the basic mouse handling with events for many handlers, a record of held buttons and a
 * context menu on right release. Each mouse method runs the inherited handling first and goes on
 * only if the control has survived it.
 */
#include "compositing/JuxWinControl.h"

namespace kestu::compositing {

using namespace forms;

void TJuxWinControl::Resize(int left, int top, int width, int height)
{
    if (TRect::FromSize(left, top, width, height) == BoundsRect())
        return;
    UpdateWith([&] {
        // Compared before SetBounds, which would make the sizes equal. Only a move needs the extra
        // OnResize here.
        const bool isMove = width == Width() && height == Height();
        SetBounds(left, top, width, height);
        if (isMove)
            Fire(OnResize);
    });
}

void TJuxWinControl::MouseDown(const TMouseEvent& event)
{
    // A handler called below may destroy this control; the token tells, without touching a member,
    // whether it still exists.
    const TLifeToken alive = Token();
    TControl::MouseDown(event);
    if (!alive)
        return;
    fIsGrabbedByLeft = fIsGrabbedByLeft || event.Button == platform::mbLeft;
    fIsGrabbedByRight = fIsGrabbedByRight || event.Button == platform::mbRight;
    MouseDownMultiEvent.TriggerAll(event);
}

void TJuxWinControl::MouseMove(const TMouseEvent& event)
{
    const TLifeToken alive = Token();
    TControl::MouseMove(event);
    if (alive)
        MouseMoveMultiEvent.TriggerAll(event);
}

void TJuxWinControl::MouseUp(const TMouseEvent& event)
{
    const TLifeToken alive = Token();
    TControl::MouseUp(event);
    if (alive && event.Button == platform::mbLeft)
        fIsGrabbedByLeft = false;
    // The exchange clears the flag before the handler runs, and opens the menu only if the right
    // press began on this control.
    if (alive && event.Button == platform::mbRight && std::exchange(fIsGrabbedByRight, false))
        Fire(OnShowContextMenu, event.Pos);
    // Checked again, since the context menu handler may have destroyed the control too.
    if (alive)
        MouseUpMultiEvent.TriggerAll(event);
}

void TJuxWinControl::MouseEnter()
{
    const TLifeToken alive = Token();
    TControl::MouseEnter();
    if (alive)
        MouseEnterMultiEvent.TriggerAll();
}

void TJuxWinControl::MouseLeave()
{
    const TLifeToken alive = Token();
    TControl::MouseLeave();
    if (alive)
        MouseLeaveMultiEvent.TriggerAll();
}

bool TJuxWinControl::FileDrop(const TFileDropEvent& event)
{
    // Without a handler the drop is left to the inherited code, whose answer is passed on.
    if (!OnOleDragDrop)
        return TControl::FileDrop(event);
    OleDragDrop(event);
    return true;
}

} // namespace kestu::compositing
