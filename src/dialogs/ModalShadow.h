#pragma once

#include "forms/Control.h"

namespace kestu::dialogs {

/// Covers its parent, halves the brightness of what lies beneath, and keeps the mouse and dropped files from it.
class TModalShadow : public forms::TControl {
public:
    /// Covers the parent, in front of its other children.
    void ShowShadow();

    forms::TNotifyEvent OnShadowClicked;

protected:
    void Paint(forms::TCanvas& canvas) override;
    void MouseDown(const forms::TMouseEvent&) override { forms::Fire(OnShadowClicked); }
    bool MouseWheelUp(const forms::TMouseEvent&) override { return true; }
    bool MouseWheelDown(const forms::TMouseEvent&) override { return true; }
    bool FileDrop(const forms::TFileDropEvent&) override { return true; }
    void ParentResized() override { SetBoundsRect(Parent()->ClientRect()); }
};

} // namespace kestu::dialogs
