#pragma once

#include "platform/window/DirtyRegion.h"
#include "platform/window/Window.h"

namespace kestu::platform {

class THeadlessWindowSystem;

/// A window in memory, which shows a test what a user would see.
class THeadlessWindow final : public IWindow {
public:
    THeadlessWindow(THeadlessWindowSystem& system, const TWindowOptions& options, IWindowListener& listener);
    ~THeadlessWindow() override;

    /// As it was opened, with its present bounds and title.
    const TWindowOptions& Options() const { return fOptions; }
    TCursor Cursor() const { return fCursor; }
    TPoint ToScreen(TPoint client) const;
    /// What has been blitted, after painting what is invalid.
    const TBitmap& Pixels();
    std::vector<TAccessibleItem> AccessibleItems() { return fListener.AccessibleItems(); }
    /// Every area blitted so far; a test may clear it.
    std::vector<TRect> Blits;

    /// As the user does with the frame of a top-level window.
    void RequestClose();
    void Resize(int width, int height);

    TWindowHandle Handle() const override { return fHandle; }
    TRect Bounds() const override { return fOptions.Bounds; }
    void SetBounds(const TRect& bounds) override;
    TPoint ScreenOrigin() const override;
    bool Visible() const override { return fVisible; }
    void SetVisible(bool visible) override;
    void SetTitle(std::string_view title) override { fOptions.Title = title; }
    void Invalidate(const TRect& area) override;
    void Update() override;
    void Blit(const TBitmap& picture, const TRect& area) override;
    void SetFocus() override;
    void SetCapture(bool capture) override;
    void SetCursor(TCursor cursor) override { fCursor = cursor; }
    void StartFileDrag(const std::vector<std::string>& files) override;

private:
    friend class THeadlessWindowSystem;

    TRect ClientArea() const;
    /// Leaves the desktop, after which the object does nothing.
    void Detach();

    THeadlessWindowSystem* fSystem;
    IWindowListener& fListener;
    TWindowOptions fOptions;
    TWindowHandle fHandle;
    bool fVisible = false;
    TCursor fCursor = crDefault;
    TBitmap fPixels;
    TDirtyRegion fDirty;
};

} // namespace kestu::platform
