#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"
#include "platform/window/Input.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::platform {

/// The system's name for a window, ours or the host's. The host passes one as a pointer when it opens the editor.
using TWindowHandle = std::uintptr_t;
inline constexpr TWindowHandle NoWindow = 0;

enum TWindowKind {
    wkChild,    ///< Lies inside the host's window.
    wkPopup,    ///< A menu or drop-down list: borderless and top-most. Gets the keys while it has the capture.
    wkOverlay,  ///< A hint or value box: borderless and top-most. Never takes the focus.
    wkTopLevel, ///< A dialog with the system's frame and title.
};

struct TWindowOptions {
    TWindowKind Kind = wkTopLevel;
    /// The parent of a child; for the other kinds any window of the frame to stay above, or none.
    TWindowHandle Parent = NoWindow;
    /// The client area: in the parent's coordinates for a child, else on the screen.
    TRect Bounds{};
    std::string Title{};
    /// For top-level windows. A modal one keeps input from its parent's frame where the system can; the caller still
    /// has to ignore input to its own other windows.
    bool Resizable = false;
    bool Modal = false;
    bool StayOnTop = false;
    /// Whether files may be dropped on the window.
    bool AcceptsFiles = false;
};

/// What a screen reader is told about one control.
struct TAccessibleItem {
    std::string Name;
    /// In the window's client coordinates.
    TRect Bounds;
};

/// Receives a window's events on the interface thread. Any handler may destroy the window, or run a nested loop.
class IWindowListener {
public:
    /// The area was invalidated or uncovered: draw it and `Blit` it.
    virtual void OnPaint(const TRect& /*area*/) {}
    /// The user or the system gave a top-level window another client size. `SetBounds` does not call this.
    virtual void OnResize(int /*width*/, int /*height*/) {}
    /// The user asked to close a top-level window; it stays until its owner hides or destroys it.
    virtual void OnCloseRequest() {}
    /// The window went with its parent or with the display. Its object stays safe to use, and does nothing.
    virtual void OnDestroyed() {}

    /// From a press until all buttons are up, the pressed window gets the mouse even without the capture.
    virtual void OnMouseDown(const TMouseEvent&) {}
    virtual void OnMouseUp(const TMouseEvent&) {}
    virtual void OnMouseMove(const TMouseEvent&) {}
    virtual void OnMouseWheel(const TMouseEvent&) {}
    virtual void OnMouseLeave() {}
    /// The system or another window took the mouse away; no release will follow. Not called for `SetCapture(false)`.
    virtual void OnCaptureLost() {}

    /// Answers whether the key was used; if it was not, the text that it types follows.
    virtual bool OnKeyDown(const TKeyEvent&) { return false; }
    virtual void OnKeyUp(const TKeyEvent&) {}
    /// Typed characters, never control characters.
    virtual void OnText(std::string_view /*text*/) {}
    virtual void OnFocusChanged(bool /*focused*/) {}

    /// Files were dropped, by another program or by one of our own `StartFileDrag`s.
    virtual void OnFilesDropped(const std::vector<std::string>& /*files*/, TPoint /*pos*/, TShiftState) {}
    /// The drag begun by `StartFileDrag` is over, dropped or not.
    virtual void OnFileDragEnd() {}

    /// The visible controls, back to front.
    virtual std::vector<TAccessibleItem> AccessibleItems() { return {}; }

protected:
    ~IWindowListener() = default;
};

/// One window of the system, hidden at first. Destroying the object destroys the window and calls no handler.
/// Interface thread only.
class IWindow {
public:
    virtual ~IWindow() = default;

    /// `NoWindow` once the window has gone with its parent.
    virtual TWindowHandle Handle() const = 0;

    /// The client area, in the coordinates of `TWindowOptions::Bounds`.
    virtual TRect Bounds() const = 0;
    virtual void SetBounds(const TRect& bounds) = 0;
    /// Where the client area's top left corner lies on the screen.
    virtual TPoint ScreenOrigin() const = 0;
    virtual bool Visible() const = 0;
    /// Showing raises the window; only a top-level one is activated by it. Hiding gives up the capture.
    virtual void SetVisible(bool visible) = 0;
    virtual void SetTitle(std::string_view title) = 0;

    /// Asks for an `OnPaint` soon. Areas that lie apart are painted apart.
    virtual void Invalidate(const TRect& area) = 0;
    /// Paints what is invalid now, and delivers no other event.
    virtual void Update() = 0;
    /// Copies the area of a picture of the whole client area to the same place in the window, ignoring alpha.
    /// May be called at any time.
    virtual void Blit(const TBitmap& picture, const TRect& area) = 0;

    /// Takes the keyboard focus. A click alone does not give it to a child.
    virtual void SetFocus() = 0;
    /// While set, all mouse events come to this window, wherever the pointer is and with no button held too.
    virtual void SetCapture(bool capture) = 0;
    virtual void SetCursor(TCursor cursor) = 0;

    /// Offers copies of the files to whatever they are dropped on. Call it while the left button is held. It ends the
    /// capture, and the button's release is not reported: `OnFileDragEnd` comes instead, before or after this returns.
    virtual void StartFileDrag(const std::vector<std::string>& files) = 0;
};

} // namespace kestu::platform
