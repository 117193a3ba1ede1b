#pragma once

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ProgressBar.h"
#include "forms/Timer.h"

namespace kestu::dialogs {

/// The box of a `TProgressDialog`.
class TProgressDialogForm : public forms::TControl {
public:
    TProgressDialogForm();

    /// The box is lower without its button.
    void SetButtonVisible(bool visible);

    forms::TLabel& Text = AddAt<forms::TLabel>(20, 18, 301, 16);
    forms::TProgressBar& ProgressBar = AddAt<forms::TProgressBar>(20, 48, 301, 16);
    forms::TLabel& Info = AddAt<forms::TLabel>(20, 70, 301, 16);
    forms::TButton& Button = AddAt<forms::TButton>(246, 95, 75, 25);
    bool ButtonClicked = false;

protected:
    void Paint(forms::TCanvas& canvas) override;
};

/// Shows the progress of a long operation inside a form. Every change is painted at once, since no events are
/// delivered while the operation runs.
class TProgressDialog {
public:
    explicit TProgressDialog(forms::TForm& parentForm);

    /// What a screen reader calls the box.
    void SetTitle(std::string title) { fForm.Name = std::move(title); }
    void SetDialogText(std::string text);
    void SetButtonText(std::string text);
    void SetShowButton(bool show) { fForm.SetButtonVisible(show); }
    bool ButtonClicked() const { return fForm.ButtonClicked; }
    TProgressDialogForm& Form() { return fForm; }

    /// Starts afresh; while it still shows, only calls off a delayed hide.
    void Show();
    /// After `delayTime`.
    void Hide(std::chrono::milliseconds delayTime);
    /// Takes a progress from 0 to 100, and answers `ButtonClicked`.
    bool Update(std::string info, int progress);

private:
    TProgressDialogForm fForm;
    forms::TTimer fHideTimer{&fForm};
};

} // namespace kestu::dialogs
