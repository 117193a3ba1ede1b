/*
 * Keeps track of the focused control and decides who gets a key or typed text. An open menu comes
 * first, then Escape during a drag, the controls from the focus outwards, Tab, and last the dialog
 * keys. Lists of controls are gathered as weak pointers before any of them is called, since a key
 * handler may destroy controls or the form.
 */
#include "forms/Form.h"

#include "forms/FormWindow.h"
#include "forms/MenuSession.h"

#include <algorithm>

namespace kestu::forms {

using namespace platform;

namespace {

void ListUsableControls(const TControl& parent, std::vector<TWeak<TControl>>& list)
{
    // A hidden or disabled control takes its whole subtree out of the list.
    for (TControl* control : parent.Controls())
        if (control->Visible() && control->Enabled()) {
            list.emplace_back(control);
            ListUsableControls(*control, list);
        }
}

/// The visible and enabled controls of the form, depth first.
std::vector<TWeak<TControl>> UsableControls(const TForm& form)
{
    std::vector<TWeak<TControl>> list;
    ListUsableControls(form, list);
    return list;
}

/// Those that preview keys from the outside in, then the others from the focus out.
std::vector<TWeak<TControl>> KeyRoute(TControl& focused)
{
    std::vector<TWeak<TControl>> route;
    // Previewing controls go in at the front, so the outermost ends up first. With an edit in a
    // panel on a previewing form, the route is form, edit, panel.
    for (TControl* control = &focused; control; control = control->Parent())
        route.emplace(control->KeyPreview ? route.begin() : route.end(), control);
    return route;
}

} // namespace

TControl* TForm::ActiveControl() const
{
    // The stored control is not forgotten when it is hidden or disabled, so it has the focus again
    // once it is usable.
    TControl* control = fActiveControl.Get();
    return ContainsControl(control) && control->IsShowing() && control->Enabled() ? control : nullptr;
}

void TForm::SetActiveControl(TControl* control)
{
    if (control == fActiveControl.Get())
        return;
    const TWeak<TControl> gained = control;
    // The new focus is stored before either control hears of it, and the one losing it is told
    // first. That call may destroy the other, hence the check.
    for (const auto& changed : {std::exchange(fActiveControl, gained), gained})
        if (changed)
            changed->FocusChanged();
}

bool TForm::SelectNext(bool forward)
{
    auto controls = UsableControls(*this);
    if (!forward)
        std::reverse(controls.begin(), controls.end());
    const auto active = std::find_if(controls.begin(), controls.end(),
                                     [this](const auto& control) { return control.Get() == ActiveControl(); });
    // With A, B, C, D and the focus on B the order becomes C, D, A, B. The active control comes
    // last, so a lone tab stop keeps the focus and the answer is still true.
    if (active != controls.end())
        std::rotate(controls.begin(), active + 1, controls.end());
    const auto next =
        std::find_if(controls.begin(), controls.end(), [](const auto& control) { return control->TabStop; });
    if (next == controls.end())
        return false;
    SetActiveControl(next->Get());
    return true;
}

bool TForm::SendKeyDown(const TKeyEvent& event)
{
    if (!IsOpen() || !AcceptsInput())
        return false;
    bool isUsed = true; // also by a handler that throws
    RunHandler([&] { isUsed = DispatchKey(event); });
    return isUsed;
}

bool TForm::SendText(std::string_view text)
{
    if (!IsOpen() || !AcceptsInput())
        return false;
    bool isUsed = true;
    RunHandler([&] {
        if (fMenu)
            fMenu->Text(text);
        else
            isUsed = ActiveControl() && ActiveControl()->TextInput(text);
    });
    return isUsed;
}

bool TForm::DispatchKey(const TKeyEvent& event)
{
    if (fMenu)
        return fMenu->KeyDown(event);
    if (event.Key == vkEscape && fWindow->Mouse().Dragged()) {
        fWindow->CancelMouse();
        return true;
    }

    const TWeak<TForm> self(this);
    // A control that has gone, or a form that closed, counts as having used the key; going on
    // would touch a dead form.
    for (const auto& control : KeyRoute(ActiveControl() ? *ActiveControl() : *this))
        if (!control || control->KeyDown(event) || !self || !IsOpen())
            return true;
    if (event.Key == vkTab && !event.Shift.Ctrl && !event.Shift.Alt)
        return SelectNext(!event.Shift.Shift);
    return OfferDialogKey(event);
}

bool TForm::OfferDialogKey(const TKeyEvent& event)
{
    // The form itself is asked last, after its controls.
    auto controls = UsableControls(*this);
    controls.emplace_back(this);
    return std::any_of(controls.begin(), controls.end(),
                       [&](const auto& control) { return control && control->DialogKey(event); });
}

} // namespace kestu::forms
