#pragma once

#include "controls/VstDrawnControl.h"

namespace kestu::controls {

/// The base of the drawn controls that a screen reader passes over.
class TVstGraphicControl : public TVstDrawnControl {
public:
    std::string AccessibleName() const override { return {}; }

    /// After an edit by the user.
    TNotifyEvent OnChange;

protected:
    /// The handler may destroy the control.
    virtual void NotifyChange() { forms::Fire(OnChange); }
    void FontChanged() override { Invalidate(); }
};

} // namespace kestu::controls
