#pragma once

#include "forms/Control.h"
#include "forms/Menu.h"

namespace kestu::forms {

class TFormWindow;
class TMenuSession;

/// The form whose event this thread is handling, or null. Dialogs belong to it unless they are told otherwise.
TForm* CurrentForm();

/// Whether this thread may open a form: no form is open, or the open ones are this thread's. Hosts restore projects
/// from any thread, which must ask before it shows a dialog.
bool MayOpenForms();

/// The root of a tree of controls, and the window that shows it. Its bounds are the window's client area.
///
/// To get rid of a form at any moment, even from inside one of its handlers: `form->Close();
/// Dispose(std::move(form));`. Code that has run a dialog or called the host asks `IsOpen()` before it goes on.
class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    // Each way of opening answers false when no window could be made, as without a display, or when the owner has
    // closed. A form closes with its owner, and may be opened again.

    /// Opens as a child of the host's window.
    bool ShowInside(TWindowHandle parent);
    /// Opens as a window with a frame, centred on the owner or the screen, and paints at once.
    bool Show(TForm* owner = CurrentForm()) { return ShowFramed(owner, false); }
    /// Opens as a window with a frame, at its own bounds on the screen.
    bool ShowInPlace(TForm* owner = CurrentForm());
    /// Opens at its own bounds on the screen, borderless and top-most, without taking the focus.
    bool ShowOverlay(TForm* owner = CurrentForm());
    /// Shows the form and returns when it has closed. Meanwhile other forms get no input, but their timers run.
    /// The answer is `mrCancel` unless `EndModal` gave another.
    TModalResult ShowModal(TForm* owner = CurrentForm());
    /// Closes the form, with this as the answer of `ShowModal`.
    void EndModal(TModalResult result);
    /// Ends the mouse gesture under way, closes the menu and the forms that this one owns, and destroys the window.
    /// The timers and deferred calls of its controls no longer run.
    void Close();

    bool IsOpen() const { return fWindow != nullptr; }
    /// True from `Close` until the form is opened again.
    bool HasClosed() const { return fHasClosed; }
    TWindowHandle Handle() const;
    const std::string& Caption() const { return fCaption; }
    void SetCaption(std::string caption);
    void SetBounds(int left, int top, int width, int height) override;
    std::string AccessibleName() const override { return fCaption; }

    /// The control with the focus, which may be the form itself; null when that control is hidden, disabled or gone.
    TControl* ActiveControl() const;
    /// Moves the focus to the next or the previous tab stop; false when there is none.
    bool SelectNext(bool forward = true);
    /// For keys that the host forwards: they go where the window's own keys go. Both answer whether they were used.
    bool SendKeyDown(const TKeyEvent& event);
    bool SendText(std::string_view text);

    /// Opens a menu at the mouse, or as placed, and returns at once. When it closes the chosen command runs, and then
    /// `onClosed`; neither does when the form closes first.
    void PopupMenu(TMenu items, TNotifyEvent onClosed = {}, const TMenuPlacement& placement = {});
    /// The menu that is open, or null.
    const TMenuSession* Menu() const;

    /// Ends the mouse gesture under way and dismisses the menu, as must happen before another window takes the input.
    void CancelInput();

    /// Runs code as one of this form's events: see `CurrentForm`, `Dispose` and `OnException`. False when it threw.
    bool RunHandler(const TNotifyEvent& handler) { return RunHandlerOf(this, handler); }
    /// The same for a form that may be null.
    static bool RunHandlerOf(TForm* form, const TNotifyEvent& handler);
    /// The innermost modal form of this thread, or null.
    static TForm* TopModal();

    /// For a window with a frame; read when it opens.
    bool Resizable = false;
    bool StayOnTop = false;
    /// On the screen that shows the owner, in place of on the owner itself.
    bool CenteredOnScreen = false;

    /// Just before the window appears.
    TNotifyEvent OnShow;
    /// After the window has gone, also when the host destroyed it.
    TNotifyEvent OnClose;
    /// Gets the message of whatever an event throws. Without a handler the owner's is used.
    std::function<void(const std::string& message)> OnException;

protected:
    void Paint(TCanvas& canvas) override;
    void FocusChanged() override {}

private:
    friend class TControl;
    friend class TFormWindow;

    bool Open(platform::TWindowOptions options, TForm* owner);
    bool ShowFramed(TForm* owner, bool isModal);
    void SetOwnerForm(TForm* owner);
    /// Through any number of owners; a form counts as its own.
    bool IsOwnedBy(const TForm& form) const;
    void CloseDependents();
    void FinishMenu(const TNotifyEvent& command, const TNotifyEvent& onClosed);
    bool AcceptsInput() const;
    void SetActiveControl(TControl* control);
    bool DispatchKey(const TKeyEvent& event);
    bool OfferDialogKey(const TKeyEvent& event);
    void ReportException(const std::string& message);

    std::shared_ptr<TFormWindow> fWindow;
    std::shared_ptr<TMenuSession> fMenu;
    TWeak<TForm> fOwnerForm;
    std::vector<TWeak<TForm>> fOwnedForms;
    TWeak<TControl> fActiveControl;
    std::string fCaption;
    TModalResult fModalResult = mrNone;
    bool fHasClosed = false;
};

} // namespace kestu::forms
