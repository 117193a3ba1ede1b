#pragma once

#include "compositing/JuxLayoutWizard.h"
#include "compositing/KavrinWinControl.h"
#include "shared/MultiEvent.h"

namespace kestu::compositing {

using TMouseMultiEvent = shared::TMultiEvent<const forms::TMouseEvent&>;
using TOleDragEvent = std::function<void(const forms::TFileDropEvent&)>;

/// A composited control with a layout helper, and mouse events that any number of handlers may watch. Those run after
/// the single handler; one that wants the control gone uses `Free`.
class TJuxWinControl : public TKavrinWinControl {
public:
    TJuxLayoutWizard& Layout() { return fLayout; }
    /// Whether the left or the right button was pressed on it and is still held.
    bool IsControlGrabbed() const { return fIsGrabbedByLeft || fIsGrabbedByRight; }
    /// Like `SetBounds`, but a mere move fires `OnResize` too.
    void Resize(int left, int top, int width, int height);

    // A drag of files from another program. The toolkit reports only the drop.
    virtual void OleDragEnter(const forms::TFileDropEvent& event) { forms::Fire(OnOleDragEnter, event); }
    virtual void OleDragOver(const forms::TFileDropEvent& event) { forms::Fire(OnOleDragOver, event); }
    virtual void OleDragDrop(const forms::TFileDropEvent& event) { forms::Fire(OnOleDragDrop, event); }
    virtual void OleDragLeave() { forms::Fire(OnOleDragLeave); }

    std::string Text;
    /// At the release of a right click.
    std::function<void(TPoint)> OnShowContextMenu;
    TOleDragEvent OnOleDragEnter, OnOleDragOver, OnOleDragDrop;
    forms::TNotifyEvent OnOleDragLeave;
    shared::TNotifyMultiEvent MouseEnterMultiEvent, MouseLeaveMultiEvent;
    TMouseMultiEvent MouseDownMultiEvent, MouseUpMultiEvent, MouseMoveMultiEvent;

protected:
    void MouseDown(const forms::TMouseEvent& event) override;
    void MouseMove(const forms::TMouseEvent& event) override;
    void MouseUp(const forms::TMouseEvent& event) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool FileDrop(const forms::TFileDropEvent& event) override;

private:
    TJuxLayoutWizard fLayout{*this};
    bool fIsGrabbedByLeft = false;
    bool fIsGrabbedByRight = false;
};

} // namespace kestu::compositing
