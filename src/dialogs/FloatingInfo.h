#pragma once

#include "dialogs/GraphicOverlay.h"
#include "forms/Timer.h"

namespace kestu::dialogs {

/// The small box that shows a knob's value or a layer's name; 45 x 16 and hidden at first. Positions are on the screen.
class TFloatingInfo {
public:
    explicit TFloatingInfo(forms::TForm& owner);

    const std::string& Info() const { return fInfo; }
    void SetInfo(std::string info);

    int Left() const { return fOverlay.Bounds().Left; }
    int Top() const { return fOverlay.Bounds().Top; }
    int Width() const { return fOverlay.Bounds().Width(); }
    int Height() const { return fOverlay.Bounds().Height(); }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

    bool Visible() const { return fOverlay.Visible(); }
    /// Showing calls off a delayed hide.
    void SetVisible(bool visible);
    /// Hides it after `time`. Asking again, as a poll does, never puts that off.
    void HideWidthDelay(std::chrono::milliseconds time);

private:
    void Paint();

    std::string fInfo;
    TGraphicOverlay fOverlay;
    forms::TTimer fHideTimer;
    std::int64_t fHideAt = 0;
};

} // namespace kestu::dialogs
