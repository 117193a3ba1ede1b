#pragma once

#include "platform/linux/XcbDragSource.h"
#include "platform/linux/XcbDropTarget.h"
#include "platform/linux/XcbInput.h"
#include "platform/linux/XcbSelections.h"
#include "platform/linux/XcbWindow.h"

#include <utility>

namespace kestu::platform {

/// One connection with all that lives on it. Since any handler may destroy any window, windows are known by their
/// numbers and looked up afresh after each call.
class TXcbDesktop {
public:
    TXcbDesktop(IWindowSystem& system, const TKeyHookList& hooks, const std::string& displayName);

    IWindowSystem& System;
    TXcbConnection Connection;
    TXcbSelections Selections{Connection};
    TXcbInput Input;
    TXcbDropTarget DropTarget{*this};
    TXcbDragSource DragSource{*this};

    void Add(TXcbWindow& window);
    void Remove(xcb_window_t window);
    /// Null for another program's window.
    TXcbWindow* Find(xcb_window_t window) const;
    /// Calls the window's listener, if the window still exists.
    void Notify(xcb_window_t window, const std::function<void(IWindowListener&)>& call);

    /// Our window at a point of the screen within `outermost`, if it accepts files.
    xcb_window_t FileWindowAt(TPoint point, xcb_window_t outermost);
    void DropFiles(xcb_window_t window, const std::vector<std::string>& files, TPoint screenPos);

    /// Delivers the waiting events; when the connection is lost, tells every window that it is gone.
    void DispatchEvents();
    void PaintWindows();

private:
    void Dispatch(const xcb_generic_event_t& event);
    void HandleMessage(const xcb_client_message_event_t& message);
    void HandleFocus(const xcb_focus_in_event_t& event, bool focused);
    void AdvertiseForDrops();

    std::map<xcb_window_t, TXcbWindow*> fWindows;
    std::int64_t fAdvertisedAt = 0;
};

} // namespace kestu::platform
