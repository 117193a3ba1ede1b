#pragma once

#include "platform/linux/XcbConnection.h"

namespace kestu::platform {

class TXcbDesktop;

/// Drags files out by the XDND protocol. It never waits: the likeliest target is the host, on this very thread.
class TXcbDragSource {
public:
    explicit TXcbDragSource(TXcbDesktop& desktop);

    /// The window that the files are being dragged from, if any. It has the mouse and the keys.
    xcb_window_t Source() const { return fSource; }
    void Start(xcb_window_t source, const std::vector<std::string>& files);
    void Move(TPoint pos, xcb_timestamp_t time);
    void Drop(TPoint pos, xcb_timestamp_t time);
    void Cancel();
    void Handle(const xcb_client_message_event_t& message);

private:
    struct TTarget {
        xcb_window_t Window = XCB_NONE;
        xcb_window_t Recipient = XCB_NONE;
        std::uint32_t Version = 0;
        bool Accepts = false;
        // A target is told one position at a time; these wait for its answer.
        bool OwesStatus = false;
        bool MoveWaits = false;
        bool DropWaits = false;
    };

    TTarget TargetAt(TPoint pos);
    void Tell(const std::string& type, std::array<std::uint32_t, 4> data = {});
    void Proceed();
    void LeaveTarget();
    void End(xcb_window_t droppedOn);

    TXcbDesktop& fDesktop;
    TXcbConnection& fConnection;
    xcb_window_t fSource = XCB_NONE;
    std::vector<std::string> fFiles;
    TTarget fTarget;
    TPoint fPos;
    xcb_timestamp_t fTime = XCB_CURRENT_TIME;
};

} // namespace kestu::platform
