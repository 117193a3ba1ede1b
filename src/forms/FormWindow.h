#pragma once

#include "forms/MouseRouter.h"

namespace kestu::forms {

/// The system's window of an open form, and the picture in it. It is shared so that an event on the stack can outlive
/// the form.
class TFormWindow final : public std::enable_shared_from_this<TFormWindow>, private platform::IWindowListener {
public:
    explicit TFormWindow(TForm& form) : fForm(&form), fMouse(form) {}

    /// The window that shows the control, if any.
    static TFormWindow* Of(const TControl& control);

    bool Open(const platform::TWindowOptions& options);
    /// Takes the window off the screen and delivers no more events.
    void Retire();
    platform::IWindow& Native() { return *fNative; }
    TMouseRouter& Mouse() { return fMouse; }
    void UpdateCursor();
    void CancelMouse();
    void StartFileDrag(TControl& source, const std::vector<std::string>& files);

private:
    void OnPaint(const TRect& area) override;
    void OnResize(int width, int height) override;
    void OnCloseRequest() override;
    void OnDestroyed() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseMove(const TMouseEvent& event) override;
    void OnMouseWheel(const TMouseEvent& event) override;
    void OnMouseLeave() override;
    void OnCaptureLost() override { CancelMouse(); }
    bool OnKeyDown(const TKeyEvent& event) override;
    void OnText(std::string_view text) override;
    void OnFilesDropped(const std::vector<std::string>& files, TPoint pos, TShiftState shift) override;
    void OnFileDragEnd() override;
    std::vector<platform::TAccessibleItem> AccessibleItems() override;

    /// Runs one event of the form. `HandleInput` leaves it out while a modal form is in the way.
    void Handle(const std::function<void(TForm&)>& step);
    void HandleInput(const std::function<void(TForm&)>& step);

    TWeak<TForm> fForm;
    TMouseRouter fMouse;
    platform::TBitmap fPicture;
    TWeak<TControl> fFileDragSource;
    TCursor fCursor = platform::crDefault;
    std::unique_ptr<platform::IWindow> fNative;
};

} // namespace kestu::forms
