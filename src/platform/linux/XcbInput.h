#pragma once

#include "platform/linux/XcbKeyboard.h"
#include "platform/window/ClickCounter.h"
#include "platform/window/KeyHookList.h"

#include <set>

namespace kestu::platform {

class TXcbDesktop;

/// Brings the mouse and the keys to the right window: the capture, the hooks, double clicks and cursors.
class TXcbInput {
public:
    TXcbInput(TXcbDesktop& desktop, const TKeyHookList& hooks);

    /// Answers whether the event was one of input.
    bool Handle(const xcb_generic_event_t& event);
    /// Listens to the hooks' targets, and tries again for a capture that another program's grab had prevented.
    void Refresh();

    /// Events reach us an idle call late, so during one this is the state when it happened.
    TShiftState ShiftState();
    bool IsKeyDown(TVirtualKey key);
    xcb_cursor_t CursorOf(TCursor cursor);

    void Capture(xcb_window_t window);
    /// The window gives up the capture, if it has it.
    void Release(xcb_window_t window);
    /// The same for a window that is hidden or destroyed, which gets no more of a press either.
    void Withdraw(xcb_window_t window);
    /// Takes the mouse and the keys for a file drag; false when the left button is up already.
    bool GrabForDrag(xcb_window_t source);
    void Ungrab();

private:
    bool Grab(xcb_window_t window, xcb_cursor_t cursor, bool withKeys);
    bool IsPopup(xcb_window_t window) const;
    void HandleButton(const xcb_button_press_event_t& event, bool down);
    void HandleMotion(const xcb_motion_notify_event_t& event);
    void HandleLeave(const xcb_leave_notify_event_t& event);
    void HandleKey(const xcb_key_press_event_t& event, bool down);
    bool HookSwallows(xcb_window_t window, TVirtualKey key, bool down);
    void PassToHost(xcb_key_press_event_t event);
    void SendMouse(void (IWindowListener::*handler)(const TMouseEvent&), xcb_window_t reported, TPoint screenPos,
                   TMouseEvent event);

    TXcbDesktop& fDesktop;
    TXcbConnection& fConnection;
    const TKeyHookList& fHooks;
    TXcbKeyboard fKeyboard;
    TClickCounter fClicks;
    std::map<TCursor, xcb_cursor_t> fCursors;
    std::set<xcb_window_t> fWatched;
    std::optional<TShiftState> fEventShift;
    xcb_window_t fCapture = XCB_NONE;
    xcb_window_t fPressed = XCB_NONE;
    bool fHasGrab = false;
};

} // namespace kestu::platform
