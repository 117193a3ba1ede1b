/*
 * Passes events from the system's window to the form and its mouse router, and copies the painted
 * picture back. Events go through `Handle`, which runs them as handlers of the form and keeps this
 * object alive meanwhile; `HandleInput` also drops them while a modal form blocks this one. After
 * `Retire` the form pointer is null, so late events do nothing. A count of open windows and the
 * last thread to use one are shared by all forms, for `MayOpenForms`.
 */
#include "forms/FormWindow.h"

#include "platform/window/WindowSystem.h"

#include <atomic>
#include <thread>

namespace kestu::forms {

using namespace platform;

namespace {

std::atomic<int> OpenFormCount = 0;
/// The thread that last opened a form or handled an event of one.
std::atomic<std::thread::id> FormThread;

void ListAccessibleItems(const TControl& parent, std::vector<TAccessibleItem>& items)
{
    for (const TControl* control : parent.Controls()) {
        if (!control->Visible())
            continue;
        // Moves the client area by the control's origin in the form: a control at (10, 20) in a
        // panel at (100, 50) is listed at (110, 70). One without a name is left out, but its
        // children are still visited.
        if (std::string name = control->AccessibleName(); !name.empty())
            items.push_back({std::move(name), control->ClientRect().Moved(control->ClientToForm({}))});
        ListAccessibleItems(*control, items);
    }
}

} // namespace

bool MayOpenForms()
{
    return OpenFormCount == 0 || FormThread == std::this_thread::get_id() || CurrentForm();
}

TFormWindow* TFormWindow::Of(const TControl& control)
{
    const TForm* form = control.Form();
    return form ? form->fWindow.get() : nullptr;
}

bool TFormWindow::Open(const TWindowOptions& options)
{
    fNative = WindowSystem().OpenWindow(options, *this);
    if (!fNative)
        return false;
    FormThread = std::this_thread::get_id();
    ++OpenFormCount;
    return true;
}

// Must follow a successful `Open` exactly once, or the count goes wrong; `TForm` ensures it by
// holding only windows that opened. The form is dropped first, so that events sent while the
// native window goes find nobody.
void TFormWindow::Retire()
{
    fForm = {};
    fNative.reset();
    --OpenFormCount;
}

void TFormWindow::UpdateCursor()
{
    const TCursor cursor = fMouse.Cursor();
    // The system is told only of a change, and the event just handled may have retired the window.
    if (fNative && std::exchange(fCursor, cursor) != cursor)
        fNative->SetCursor(cursor);
}

void TFormWindow::CancelMouse()
{
    Handle([&](TForm&) { fMouse.Cancel(); });
}

void TFormWindow::StartFileDrag(TControl& source, const std::vector<std::string>& files)
{
    fFileDragSource = &source;
    Handle([&](TForm&) { fNative->StartFileDrag(files); });
}

void TFormWindow::Handle(const std::function<void(TForm&)>& step)
{
    TForm* form = fForm.Get();
    if (!form)
        return;
    FormThread = std::this_thread::get_id();
    // The step may close the form, which lets go of its pointer to this window, yet the cursor is
    // updated afterwards.
    const auto keep = shared_from_this();
    form->RunHandler([&] { step(*form); });
    UpdateCursor();
}

void TFormWindow::HandleInput(const std::function<void(TForm&)>& step)
{
    if (fForm && fForm->AcceptsInput())
        Handle(step);
}

void TFormWindow::OnPaint(const TRect& area)
{
    Handle([&](TForm& form) {
        const TRect painted = area.Intersection(form.ClientRect());
        if (painted.IsEmpty())
            return;
        // The picture has the size of the whole form and persists between events, but only the
        // damaged part is painted and copied.
        fPicture.SetSize(form.Width(), form.Height());
        TCanvas canvas(fPicture);
        canvas.SetClipBox(painted);
        form.PaintTo(canvas);
        // Painting runs code of the controls, which may have closed the form.
        if (fNative)
            fNative->Blit(fPicture, painted);
    });
}

void TFormWindow::OnResize(int width, int height)
{
    Handle([&](TForm& form) { form.SetSize(width, height); });
}

void TFormWindow::OnCloseRequest()
{
    HandleInput([](TForm& form) { form.Close(); });
}

void TFormWindow::OnDestroyed()
{
    // Not `HandleInput`: a window that is gone must close its form even behind a dialog.
    Handle([](TForm& form) { form.Close(); });
}

void TFormWindow::OnMouseDown(const TMouseEvent& event)
{
    if (fForm && !fForm->AcceptsInput()) {
        // The dialog that is in the way may have got behind the host's windows.
        IWindow& dialog = TForm::TopModal()->fWindow->Native();
        dialog.SetVisible(true);
        return;
    }
    Handle([&](TForm&) { fMouse.Down(event); });
}

void TFormWindow::OnMouseUp(const TMouseEvent& event)
{
    // A gesture that began before the dialog appeared must still end, so a blocked release cancels
    // it.
    Handle([&](TForm& form) { form.AcceptsInput() ? fMouse.Up(event) : fMouse.Cancel(); });
}

void TFormWindow::OnMouseMove(const TMouseEvent& event)
{
    HandleInput([&](TForm&) { fMouse.Move(event); });
}

void TFormWindow::OnMouseWheel(const TMouseEvent& event)
{
    HandleInput([&](TForm&) { fMouse.Wheel(event); });
}

void TFormWindow::OnMouseLeave()
{
    Handle([&](TForm&) { fMouse.Leave(); });
}

bool TFormWindow::OnKeyDown(const TKeyEvent& event)
{
    bool isUsed = false;
    // `SendKeyDown` checks for a modal form itself, so `Handle` is enough.
    Handle([&](TForm& form) { isUsed = form.SendKeyDown(event); });
    return isUsed;
}

void TFormWindow::OnText(std::string_view text)
{
    Handle([&](TForm& form) { form.SendText(text); });
}

void TFormWindow::OnFilesDropped(const std::vector<std::string>& files, TPoint pos, TShiftState shift)
{
    HandleInput([&](TForm&) { fMouse.DropFiles({files, pos, shift}); });
}

void TFormWindow::OnFileDragEnd()
{
    Handle([&](TForm& form) {
        // Run as a handler of its own, so that an exception does not skip the cancelling of the
        // mouse below.
        if (const auto source = std::exchange(fFileDragSource, {}))
            form.RunHandler([&] { Fire(source->OnFileDragEnd); });
        fMouse.Cancel();
    });
}

std::vector<TAccessibleItem> TFormWindow::AccessibleItems()
{
    std::vector<TAccessibleItem> items;
    Handle([&](TForm& form) { ListAccessibleItems(form, items); });
    return items;
}

} // namespace kestu::forms
