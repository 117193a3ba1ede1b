#pragma once

#include "forms/CaptionControl.h"

namespace kestu::forms {

/// `OnClick` fires after the user has changed it, never for `SetChecked`.
class TCheckBox : public TCaptionControl {
public:
    explicit TCheckBox(std::string caption = {});

    bool Checked() const { return fChecked; }
    void SetChecked(bool checked);

protected:
    void Paint(TCanvas& canvas) override;
    void Click() override;
    bool KeyDown(const TKeyEvent& event) override;

private:
    bool fChecked = false;
};

/// An option button: checking one unchecks the others of its parent, and the arrow keys move among them.
class TRadioButton : public TCaptionControl {
public:
    explicit TRadioButton(std::string caption = {});

    bool Checked() const { return fChecked; }
    void SetChecked(bool checked);

protected:
    void Paint(TCanvas& canvas) override;
    void Click() override;
    bool KeyDown(const TKeyEvent& event) override;

private:
    std::vector<TRadioButton*> Group();

    bool fChecked = false;
};

} // namespace kestu::forms
