#pragma once

#include "forms/Control.h"

namespace kestu::forms {

/// The base of the standard controls that show a caption. Like all of them it starts with the theme's font.
class TCaptionControl : public TControl {
public:
    explicit TCaptionControl(std::string caption = {});

    const std::string& Caption() const { return fCaption; }
    void SetCaption(std::string caption);
    std::string AccessibleName() const override { return fCaption.empty() ? Name : fCaption; }

protected:
    /// The font, greyed while the control is disabled.
    TFont CaptionFont() const;

private:
    std::string fCaption;
};

} // namespace kestu::forms
