#pragma once

#include "forms/CaptionControl.h"

namespace kestu::forms {

/// What a check box and an option button share: a mark that is on or off beside the caption, 200 x 17 at first. Space
/// clicks it.
class TChoiceControl : public TCaptionControl {
public:
    bool Checked() const { return fChecked; }
    void SetChecked(bool checked);

protected:
    explicit TChoiceControl(std::string caption);

    /// Draws the mark in its square.
    virtual void PaintMark(TCanvas& canvas, const TRect& area, TColor fill, TColor border) = 0;
    /// `SetChecked` has changed the value.
    virtual void CheckedChanged() {}

    void Paint(TCanvas& canvas) override;
    bool KeyDown(const TKeyEvent& event) override;

private:
    bool fChecked = false;
};

/// `OnClick` fires after the user has changed it, never for `SetChecked`.
class TCheckBox : public TChoiceControl {
public:
    explicit TCheckBox(std::string caption = {}) : TChoiceControl(std::move(caption)) {}

protected:
    void PaintMark(TCanvas& canvas, const TRect& area, TColor fill, TColor border) override;
    void Click() override;
};

/// An option button: checking one unchecks the others of its parent, and the arrow keys move among them.
class TRadioButton : public TChoiceControl {
public:
    explicit TRadioButton(std::string caption = {}) : TChoiceControl(std::move(caption)) {}

protected:
    void PaintMark(TCanvas& canvas, const TRect& area, TColor fill, TColor border) override;
    void CheckedChanged() override;
    void Click() override;
    bool KeyDown(const TKeyEvent& event) override;

private:
    std::vector<TRadioButton*> Group();
};

} // namespace kestu::forms
