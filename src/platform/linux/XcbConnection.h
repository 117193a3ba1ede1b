#pragma once

#include "platform/graphics/Geometry.h"

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestu::platform {

struct TXcbFree {
    void operator()(void* memory) const { std::free(memory); }
};
/// A reply or an event.
template <class T>
using TXcbOwned = std::unique_ptr<T, TXcbFree>;
using TXcbEvent = TXcbOwned<xcb_generic_event_t>;

/// Set in the type of an event that a client sent.
inline constexpr std::uint8_t XcbSentEvent = 0x80;

inline int TypeOf(const xcb_generic_event_t& event)
{
    return event.response_type & ~XcbSentEvent;
}

template <class T>
T EventAs(const xcb_generic_event_t& event)
{
    static_assert(sizeof(T) <= sizeof event);
    T specific;
    std::memcpy(&specific, &event, sizeof specific);
    return specific;
}

/// The module's own connection to the X server. Errors come back as null replies or as events, so that a window which
/// has gone, or a server which has, never ends the process.
class TXcbConnection {
public:
    static constexpr std::uint8_t Depth = 24;

    /// An empty name stands for DISPLAY.
    explicit TXcbConnection(const std::string& displayName);
    TXcbConnection(const TXcbConnection&) = delete;
    TXcbConnection& operator=(const TXcbConnection&) = delete;
    ~TXcbConnection();

    bool IsAlive() const { return fVisual != XCB_NONE && xcb_connection_has_error(fConnection) == 0; }
    xcb_connection_t* Get() const { return fConnection; }
    xcb_window_t Root() const { return fRoot; }
    /// A hidden window that owns our selections and receives data.
    xcb_window_t Mailbox() const { return fMailbox; }
    xcb_gcontext_t GraphicsContext() const { return fGraphicsContext; }
    xcb_atom_t Atom(const std::string& name);

    /// Makes a request and waits for its reply, which is null after an error.
    template <class TCookie, class TReply, class... TParameters, class... TArguments>
    TXcbOwned<TReply> Ask(TCookie (*request)(xcb_connection_t*, TParameters...),
                          TReply* (*reply)(xcb_connection_t*, TCookie, xcb_generic_error_t**), TArguments... arguments)
    {
        return TXcbOwned<TReply>(
            reply(fConnection, request(fConnection, static_cast<TParameters>(arguments)...), nullptr));
    }
    void Flush() { xcb_flush(fConnection); }
    /// Waits until the server has carried out every request.
    void Sync();

    /// The next event without waiting, or null. Of several pointer motions in a row it is the last.
    TXcbEvent NextEvent();
    /// Returns when an event is there or the time is up.
    void WaitForEvents(std::chrono::milliseconds patience);
    /// Waits for one particular event, or answers null; the others stay in their order.
    TXcbEvent WaitFor(const std::function<bool(const xcb_generic_event_t&)>& wanted,
                      std::chrono::milliseconds patience);
    /// To the program that made the window.
    template <class T>
    void Send(xcb_window_t to, const T& event)
    {
        std::array<char, 32> wire{};
        static_assert(sizeof event <= sizeof wire);
        std::memcpy(wire.data(), &event, sizeof event);
        xcb_send_event(fConnection, false, to, XCB_EVENT_MASK_NO_EVENT, wire.data());
        Flush();
    }
    void SendMessage(xcb_window_t to, xcb_window_t about, const std::string& type, std::array<std::uint32_t, 5> data);

    /// A hidden window of our depth; `XCB_NONE` when the parent does not exist.
    xcb_window_t MakeWindow(xcb_window_t parent, const TRect& bounds, bool unmanaged, std::uint32_t eventMask);

    /// Empty when the window has no such property, or one of another format.
    std::string Text(xcb_window_t window, xcb_atom_t property);
    std::vector<std::uint32_t> Words(xcb_window_t window, xcb_atom_t property);
    /// The first word, or 0.
    std::uint32_t Word(xcb_window_t window, xcb_atom_t property);
    void SetText(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::string_view text);
    void SetWords(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::vector<std::uint32_t>& words);

    /// None for a top-level window: the root and the window manager's frames do not count.
    xcb_window_t ParentOf(xcb_window_t window);
    xcb_window_t TopLevelOf(xcb_window_t window);
    std::optional<TRect> ScreenRectOf(xcb_window_t window);
    /// The windows at a point of the screen, from `outermost` inwards.
    std::vector<xcb_window_t> WindowsAt(TPoint point, xcb_window_t outermost);

private:
    void ChooseVisual(int screenNumber);
    void ReadEvents();
    void WaitForInput(std::chrono::milliseconds patience);
    std::string PropertyBytes(xcb_window_t window, xcb_atom_t property, int format);

    xcb_connection_t* fConnection = nullptr;
    xcb_window_t fRoot = XCB_NONE;
    xcb_visualid_t fVisual = XCB_NONE;
    xcb_colormap_t fColormap = XCB_NONE;
    xcb_window_t fMailbox = XCB_NONE;
    xcb_gcontext_t fGraphicsContext = XCB_NONE;
    std::map<std::string, xcb_atom_t> fAtoms;
    std::deque<TXcbEvent> fEvents;
};

/// The steady clock in milliseconds.
std::int64_t SteadyMilliseconds();

} // namespace kestu::platform
