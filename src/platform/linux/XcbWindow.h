/*
 * Implements IWindow over one X window, and names the sets of mouse and key events that such
 * windows listen to. Calls come from two sides: the IWindow methods turn a caller's wishes into X
 * requests, while Mapped, Configured, FocusChanged and Destroyed take in what the server reports.
 * Both sides share the bounds, the visibility and the id.
 */
#pragma once

#include "platform/linux/XcbConnection.h"
#include "platform/window/DirtyRegion.h"
#include "platform/window/Window.h"

namespace kestu::platform {

class TXcbDesktop;

inline constexpr std::uint32_t XcbMouseEvents = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                                XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_LEAVE_WINDOW;
inline constexpr std::uint32_t XcbKeyEvents = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;

/// A window on the X server.
class TXcbWindow final : public IWindow {
public:
    /// Its handle is `NoWindow` when it could not be made.
    TXcbWindow(std::shared_ptr<TXcbDesktop> desktop, const TWindowOptions& options, IWindowListener& listener);
    ~TXcbWindow() override;

    const TWindowOptions& Options() const { return fOptions; }
    IWindowListener& Listener() const { return fListener; }
    bool HasFocus() const { return fHasFocus; }

    // What the server reports. Each may call the listener, which may destroy the window.
    void Mapped();
    void Configured();
    void FocusChanged(bool focused);
    void Destroyed();

    TWindowHandle Handle() const override { return fId; }
    TRect Bounds() const override;
    void SetBounds(const TRect& bounds) override;
    TPoint ScreenOrigin() const override;
    bool Visible() const override { return fVisible; }
    void SetVisible(bool visible) override;
    void SetTitle(std::string_view title) override;
    void Invalidate(const TRect& area) override;
    void Update() override;
    void Blit(const TBitmap& picture, const TRect& area) override;
    void SetFocus() override;
    void SetCapture(bool capture) override;
    void SetCursor(TCursor cursor) override;
    void StartFileDrag(const std::vector<std::string>& files) override;

private:
    // The corner is 0, 0 wherever the window stands; Invalidate, OnPaint and Blit use these
    // coordinates.
    TRect ClientArea() const { return {0, 0, fOptions.Bounds.Width(), fOptions.Bounds.Height()}; }
    void DescribeToWindowManager();
    void SetSizeHints();

    // Holds the desktop alive for as long as the window exists. It must stay declared before
    // fConnection, which is initialised from it and refers into it.
    std::shared_ptr<TXcbDesktop> fDesktop;
    TXcbConnection& fConnection;
    // Not owned; it must outlive the window.
    IWindowListener& fListener;
    TWindowOptions fOptions;
    xcb_window_t fId = XCB_NONE;
    // What SetVisible was last told, which the server may not have carried out yet.
    bool fVisible = false;
    bool fHasFocus = false;
    TCursor fCursor = crDefault;
    TDirtyRegion fDirty;
};

/// Moves and sizes any window.
void ConfigureXcbWindow(TXcbConnection& connection, xcb_window_t window, const TRect& bounds, bool move, bool raise);

} // namespace kestu::platform
