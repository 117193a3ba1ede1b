#pragma once

#include "platform/linux/XcbConnection.h"

#include <set>

namespace kestu::platform {

class TXcbDesktop;

inline constexpr std::uint32_t XdndVersion = 5;

/// Receives files by the XDND protocol.
///
/// Many programs look for a target only among top-level windows, and the editor lies inside the host's. So we stand
/// proxy for that window, and pass on to the host every drag that is not over one of ours.
class TXcbDropTarget {
public:
    explicit TXcbDropTarget(TXcbDesktop& desktop);

    /// Stands proxy for exactly these top-level windows, as far as nobody else does.
    void StandProxyFor(const std::set<xcb_window_t>& frames);
    void Handle(const xcb_client_message_event_t& message);
    void Handle(const xcb_selection_notify_event_t& answer);

private:
    struct TDrag {
        /// Names the source and the window that it addresses.
        xcb_client_message_event_t Enter{};
        bool OffersFiles = false;
        bool IsWithHost = false;
        bool IsDropped = false;
        xcb_window_t Over = XCB_NONE;
        TPoint Pos{};

        xcb_window_t Source() const { return Enter.data.data32[0]; }
    };

    void Enter(const xcb_client_message_event_t& message);
    void Move(const xcb_client_message_event_t& message);
    void Drop(const xcb_client_message_event_t& message);
    void LeaveHost();
    void Finish(bool accepted);

    TXcbDesktop& fDesktop;
    TXcbConnection& fConnection;
    std::set<xcb_window_t> fProxied;
    std::optional<TDrag> fDrag;
};

/// The window that gets the messages meant for this one: its proxy if that still exists, else itself.
xcb_window_t XdndRecipientOf(TXcbConnection& connection, xcb_window_t window);

} // namespace kestu::platform
