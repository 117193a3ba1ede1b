/*
 * Answers questions about focus, mouse and dragging by asking the form or its window, since a
 * control keeps none of that state itself. The form knows the active control, and the window's
 * mouse object knows which control is captured, hovered or dragged. Without a window, the mouse
 * queries answer false and the drag requests do nothing.
 */
#include "forms/Control.h"

#include "forms/FormWindow.h"

namespace kestu::forms {

bool TControl::Focused() const
{
    const TForm* form = Form();
    return form && form->ActiveControl() == this;
}

void TControl::SetFocus()
{
    if (TFormWindow* window = TFormWindow::Of(*this))
        window->Native().SetFocus();
    // The active control is recorded even if the form has no window yet.
    if (TForm* form = Form())
        form->SetActiveControl(this);
}

void TControl::SetCursor(TCursor cursor)
{
    fCursor = cursor;
    if (TFormWindow* window = TFormWindow::Of(*this))
        window->UpdateCursor();
}

bool TControl::MouseCapture() const
{
    TFormWindow* window = TFormWindow::Of(*this);
    return window && window->Mouse().Captured() == this;
}

bool TControl::IsMouseOver() const
{
    TFormWindow* window = TFormWindow::Of(*this);
    return window && window->Mouse().Hovered() == this;
}

void TControl::BeginDrag(int threshold)
{
    if (TFormWindow* window = TFormWindow::Of(*this))
        window->Mouse().BeginDrag(*this, threshold);
}

bool TControl::Dragging() const
{
    TFormWindow* window = TFormWindow::Of(*this);
    return window && window->Mouse().Dragged() == this;
}

void TControl::StartFileDrag(const std::vector<std::string>& files)
{
    if (TFormWindow* window = TFormWindow::Of(*this))
        window->StartFileDrag(*this, files);
}

bool TControl::FileDrop(const TFileDropEvent& event)
{
    // False without a handler means the files were not taken; with one, the answer is true
    // whatever the handler does.
    if (!OnFileDrop)
        return false;
    Fire(OnFileDrop, event);
    return true;
}

TControl* FindFocusedChildControl(TControl& control)
{
    const TForm* form = control.Form();
    TControl* focused = form ? form->ActiveControl() : nullptr;
    // With no focus this gives null too, as ContainsControl answers false for null.
    return control.ContainsControl(focused) ? focused : nullptr;
}

} // namespace kestu::forms
