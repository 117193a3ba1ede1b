#pragma once

#include "forms/CaptionControl.h"

namespace kestu::forms {

/// A push button, 75 x 25 at first.
class TButton : public TCaptionControl {
public:
    explicit TButton(std::string caption = {}, TModalResult modalResult = mrNone);

    /// Unless it is `mrNone`, a click ends the form with this, after `OnClick`.
    TModalResult ModalResult;
    /// Enter anywhere in the form clicks it. It wears the accent colour.
    bool Default = false;
    /// Escape clicks it.
    bool Cancel = false;

    void Click() override;

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void MouseUp(const TMouseEvent& event) override;
    bool KeyDown(const TKeyEvent& event) override;
    bool DialogKey(const TKeyEvent& event) override;

private:
    void ShowPressed(const TMouseEvent& event);

    bool fIsPressed = false;
};

} // namespace kestu::forms
