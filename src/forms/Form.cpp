/*
 * Opens, closes and nests the windows that show trees of controls, and runs their handlers so that
 * an exception goes to a form instead of the caller. `Open` makes a `TFormWindow` and publishes it
 * before any handler runs; `Close` takes it away again before `OnClose`. Two per-thread chains of
 * stack frames record which form is handling an event and which ones are modal. Nearly any handler
 * may close or destroy the form, so methods hold a `TWeak` to it and look again after each call
 * that can run one.
 */
#include "forms/Form.h"

#include "forms/FormWindow.h"
#include "forms/MenuSession.h"
#include "forms/Placement.h"
#include "forms/ScopedValue.h"
#include "forms/Theme.h"
#include "platform/system/Environment.h"
#include "platform/window/WindowSystem.h"

namespace kestu::forms {

using namespace platform;

namespace {

/// One form in a chain that lives on the stack.
struct TFormFrame {
    TWeak<TForm> Form;
    const TFormFrame* Outer;
};

// Each points at the innermost frame, which lives in a function still on this thread's stack;
// `Outer` leads to the one that was current before it.
thread_local const TFormFrame* HandlingFrame = nullptr;
thread_local const TFormFrame* ModalFrame = nullptr;

/// The message of what the handler throws.
std::optional<std::string> FailureOf(const TNotifyEvent& handler)
{
    try {
        Fire(handler);
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error.";
    }
}

// The spot picks the screen: the owner's centre, or the mouse when no owner is open.
// `CenteredOnScreen` changes only the centre, not the screen. A 200 by 100 form on a work area
// centred at (960, 540) gets its corner at (860, 490).
TRect CenteredBounds(const TForm& form, const TForm* owner)
{
    IWindowSystem& system = WindowSystem();
    const bool hasOwner = owner && owner->IsOpen();
    const TPoint spot = hasOwner ? owner->ClientToScreen(owner->ClientRect().Center()) : system.PointerPos();
    const TRect screen = system.WorkArea(spot);
    const TPoint center = hasOwner && !form.CenteredOnScreen ? spot : screen.Center();
    return KeptInside(form.ClientRect().Moved(center - form.ClientRect().Center()), screen);
}

} // namespace

TForm* CurrentForm()
{
    return HandlingFrame ? HandlingFrame->Form.Get() : nullptr;
}

TForm::TForm()
{
    fIsForm = true;
    SetFont(Theme::Font());
}

TForm::~TForm()
{
    // The derived parts have gone, so this form's own handlers must not run any more.
    fLifetime.End();
    fIsForm = false;
    // Set before the dependents close, because their `OnClose` handlers still run and `Open`
    // refuses an owner that has closed.
    fHasClosed = true;
    CloseDependents();
    if (fWindow)
        fWindow->Retire();
}

bool TForm::ShowInside(TWindowHandle parent)
{
    return Open({.Kind = wkChild, .Parent = parent, .Bounds = BoundsRect(), .AcceptsFiles = true}, nullptr);
}

bool TForm::ShowInPlace(TForm* owner)
{
    return Open({.Kind = wkTopLevel, .Bounds = BoundsRect()}, owner);
}

bool TForm::ShowOverlay(TForm* owner)
{
    return Open({.Kind = wkOverlay, .Bounds = BoundsRect()}, owner);
}

bool TForm::ShowFramed(TForm* owner, bool isModal)
{
    return Open({.Kind = wkTopLevel, .Bounds = CenteredBounds(*this, owner), .Modal = isModal}, owner);
}

bool TForm::Open(TWindowOptions options, TForm* owner)
{
    if (IsOpen())
        return true;
    // A form that opens itself again from one of its own events is its own current form.
    if (owner && owner->IsOwnedBy(*this))
        owner = fOwnerForm.Get();
    if (owner && owner->HasClosed())
        return false;
    if (owner)
        options.Parent = owner->Handle();
    options.Title = fCaption;
    options.Resizable = Resizable;
    options.StayOnTop = StayOnTop;
    const auto window = std::make_shared<TFormWindow>(*this);
    if (!window->Open(options))
        return false;

    // Published before the handlers below, so that `OnShow` finds the form open and can close it
    // again.
    fWindow = window;
    fHasClosed = false;
    SetOwnerForm(owner);

    const THandlerScope scope;
    const TWeak<TForm> self(this);
    RunHandler([&] {
        SetBoundsRect(options.Bounds);
        // Only a framed window picks a first control; a child or an overlay leaves the focus
        // alone.
        if (options.Kind == wkTopLevel && !ActiveControl())
            SelectNext();
        Fire(OnShow);
    });
    // `OnShow` may have closed or destroyed the form. If it merely threw, the window still
    // appears.
    if (!self || !IsOpen())
        return false;
    window->Native().SetVisible(true);
    Repaint();
    return true;
}

// Both directions are weak, so neither form keeps the other alive. The new owner's list is rid of
// dead entries on the way, or it would grow with each form shown.
void TForm::SetOwnerForm(TForm* owner)
{
    if (fOwnerForm)
        std::erase_if(fOwnerForm->fOwnedForms, [this](const auto& form) { return form.Get() == this; });
    fOwnerForm = owner;
    if (owner) {
        std::erase_if(owner->fOwnedForms, [](const auto& form) { return !form; });
        owner->fOwnedForms.emplace_back(this);
    }
}

// The recursion ends because `Open` never accepts an owner that is itself owned by this form.
bool TForm::IsOwnedBy(const TForm& form) const
{
    return this == &form || (fOwnerForm && fOwnerForm->IsOwnedBy(form));
}

TModalResult TForm::ShowModal(TForm* owner)
{
    const THandlerScope scope;
    const TWeak<TForm> self(this);
    const TWeak<TForm> blocked(owner);
    if (owner)
        owner->CancelInput();
    // Cancelling the owner's input runs handlers that may destroy either form. An owner that was
    // null from the start is fine; one that has become null is not.
    if (!self || (owner && !blocked))
        return mrCancel;

    fModalResult = mrCancel;
    // In place before the form opens, so that it already blocks the others while `OnShow` runs.
    const TFormFrame frame{self, ModalFrame};
    const TScopedValue modal(ModalFrame, &frame);
    const bool wasShown = ShowFramed(owner, true);
    if (wasShown)
        WindowSystem().RunUntil([&] { return !self || !IsOpen(); });
    if (self)
        Close();
    if (wasShown && blocked && blocked->IsOpen())
        blocked->fWindow->Native().SetFocus();
    return self ? fModalResult : mrCancel;
}

void TForm::EndModal(TModalResult result)
{
    fModalResult = result;
    Close();
}

void TForm::Close()
{
    // The flag goes up first, so a handler below that calls `Close` again returns here. A form
    // without a window only gets marked.
    if (std::exchange(fHasClosed, true) || !fWindow)
        return;
    const THandlerScope scope;
    const TWeak<TForm> self(this);
    const auto window = fWindow;
    window->CancelMouse();
    if (self)
        CloseDependents();
    if (!self)
        return;
    // Let go before `OnClose` runs, so that the handler sees a closed form and may open it again.
    fWindow.reset();
    window->Retire();
    RunHandler(OnClose);
}

// Both members are emptied before anything is called, since the handlers that run may change them
// or destroy this form; the loop walks a list of its own.
void TForm::CloseDependents()
{
    if (const auto menu = std::exchange(fMenu, nullptr))
        menu->Dismiss();
    for (const auto& form : std::exchange(fOwnedForms, {}))
        if (form)
            form->Close();
}

void TForm::CancelInput()
{
    // Copied first: cancelling the mouse may destroy this form, and then `fMenu` must not be read.
    const auto menu = fMenu;
    if (fWindow)
        fWindow->CancelMouse();
    if (menu)
        menu->Dismiss();
}

TForm* TForm::TopModal()
{
    // A form can close while a later dialog still runs above it on the stack; its frame is then
    // passed over.
    for (const TFormFrame* frame = ModalFrame; frame; frame = frame->Outer)
        if (frame->Form && frame->Form->IsOpen())
            return frame->Form.Get();
    return nullptr;
}

// If A shows B modally and B owns C, then B and C get input and A does not.
bool TForm::AcceptsInput() const
{
    const TForm* modal = TopModal();
    return !modal || IsOwnedBy(*modal);
}

TWindowHandle TForm::Handle() const
{
    return fWindow ? fWindow->Native().Handle() : NoWindow;
}

void TForm::SetCaption(std::string caption)
{
    fCaption = std::move(caption);
    if (fWindow)
        fWindow->Native().SetTitle(fCaption);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    if (fWindow) {
        // A window that the user has moved stays there when only its size is set.
        IWindow& window = fWindow->Native();
        const TRect present = window.Bounds();
        // If the form was placed at (100, 100) and the user dragged it to (300, 200), a call with
        // (100, 100) and a new size resizes it at (300, 200).
        const TPoint corner = TPoint{left, top} == BoundsRect().TopLeft() ? present.TopLeft() : TPoint{left, top};
        if (const TRect bounds = TRect::FromSize(corner.X, corner.Y, width, height); bounds != present)
            window.SetBounds(bounds);
    }
    TControl::SetBounds(left, top, width, height);
}

void TForm::Paint(TCanvas& canvas)
{
    canvas.FillRect(ClientRect(), ColorToArgb(Color()));
}

void TForm::PopupMenu(TMenu items, TNotifyEvent onClosed, const TMenuPlacement& placement)
{
    const THandlerScope scope;
    const TWeak<TForm> self(this);
    CancelInput();
    if (!self || fHasClosed)
        return;
    auto menu = std::make_shared<TMenuSession>(
        Handle(),
        [self, onClosed](const TNotifyEvent& command) {
            if (self)
                self->FinishMenu(command, onClosed);
        },
        [self] { return self && self->AcceptsInput(); });
    // When no menu opens, `onClosed` is deferred, so it does not run inside the caller's own call.
    if (IsOpen() && menu->Open(std::move(items), placement))
        fMenu = std::move(menu);
    else
        Defer(std::move(onClosed));
}

void TForm::FinishMenu(const TNotifyEvent& command, const TNotifyEvent& onClosed)
{
    const THandlerScope scope;
    const TWeak<TForm> self(this);
    // Cleared before the command, which may open another menu. Each step is a handler of its own,
    // so a command that throws does not hold back `onClosed`.
    fMenu.reset();
    for (const TNotifyEvent* step : {&command, &onClosed})
        if (self && !fHasClosed)
            RunHandler(*step);
}

const TMenuSession* TForm::Menu() const
{
    return fMenu.get();
}

bool TForm::RunHandlerOf(TForm* form, const TNotifyEvent& handler)
{
    const THandlerScope scope;
    const TFormFrame frame{form, HandlingFrame};
    const TScopedValue handling(HandlingFrame, &frame);
    const auto failure = FailureOf(handler);
    if (!failure)
        return true;
    DebugOutput(*failure);
    // The frame is still current here, so a dialog that `OnException` opens belongs to this form.
    // A form that the handler destroyed gets no report.
    if (frame.Form)
        frame.Form->ReportException(*failure);
    return false;
}

// Climbs to the nearest owner with a handler. What that handler throws is only logged, as
// reporting it again could go on for ever.
void TForm::ReportException(const std::string& message)
{
    if (!OnException && fOwnerForm) {
        fOwnerForm->ReportException(message);
        return;
    }
    if (const auto failure = FailureOf([&] { Fire(OnException, message); }))
        DebugOutput(*failure);
}

} // namespace kestu::forms
