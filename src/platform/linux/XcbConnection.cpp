/*
 * Wraps one connection to the X server: its setup, its event queue, and requests for atoms,
 * properties and the window tree. Events pass from the socket through ReadEvents into fEvents,
 * from which NextEvent and WaitFor take them, so an event that one caller skips is still there for
 * the next. Questions to the server go through Ask and block for the reply; a null reply becomes
 * an empty or zero answer. The constructor must find a visual first, since the colour map and
 * every window made here depend on it.
 */
#include "platform/linux/XcbConnection.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

namespace kestu::platform {
namespace {

// The server counts the length of a property request in 32-bit words, so this allows up to 16 MiB.
constexpr std::uint32_t MaxPropertyWords = 1 << 22;

/// Whether the visual's pixels are laid out as a bitmap's are.
bool MatchesBitmaps(const xcb_visualtype_t& visual)
{
    return visual._class == XCB_VISUAL_CLASS_TRUE_COLOR && visual.red_mask == 0xFF0000 && visual.blue_mask == 0xFF;
}

} // namespace

std::int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TXcbConnection::TXcbConnection(const std::string& displayName)
{
    int screenNumber = 0;
    fConnection = xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    // Without a suitable visual fVisual stays unset, IsAlive answers false, and nothing more is
    // created.
    if (xcb_connection_has_error(fConnection) == 0)
        ChooseVisual(screenNumber);
    if (!IsAlive())
        return;
    fColormap = xcb_generate_id(fConnection);
    xcb_create_colormap(fConnection, XCB_COLORMAP_ALLOC_NONE, fColormap, fRoot, fVisual);
    // The colour map has to exist before this, as MakeWindow passes it on. The graphics context is
    // then made for the mailbox and not the root, because it only works with drawables of the
    // depth it was made for.
    fMailbox = MakeWindow(fRoot, {0, 0, 1, 1}, true, XCB_EVENT_MASK_NO_EVENT);
    fGraphicsContext = xcb_generate_id(fConnection);
    xcb_create_gc(fConnection, fGraphicsContext, fMailbox, 0, nullptr);
}

TXcbConnection::~TXcbConnection()
{
    // XCB returns a connection object even when connecting failed, and that must be released in
    // the same way.
    xcb_disconnect(fConnection);
}

void TXcbConnection::ChooseVisual(int screenNumber)
{
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(fConnection));
    for (; screens.rem > 0 && screenNumber > 0; --screenNumber)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return;
    fRoot = screens.data->root;
    // The root's own visual wins if it fits: once it is chosen, the last condition stops later
    // ones from replacing it. Otherwise the last fitting visual is taken.
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem > 0; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals))
            if (depths.data->depth == Depth && MatchesBitmaps(*visuals.data) && fVisual != screens.data->root_visual)
                fVisual = visuals.data->visual_id;
}

xcb_atom_t TXcbConnection::Atom(const std::string& name)
{
    // The name keeps a zero entry when the request fails, so the next call asks again; a known
    // atom costs no round trip.
    xcb_atom_t& atom = fAtoms[name];
    if (atom == XCB_NONE)
        if (const auto reply = Ask(xcb_intern_atom, xcb_intern_atom_reply, false, name.size(), name.data()))
            atom = reply->atom;
    return atom;
}

void TXcbConnection::Sync()
{
    // The answer itself is of no interest. The server handles a connection's requests in order, so
    // its reply shows that the earlier ones are done.
    Ask(xcb_get_input_focus, xcb_get_input_focus_reply);
}

void TXcbConnection::ReadEvents()
{
    while (TXcbEvent event{xcb_poll_for_event(fConnection)}) {
        // A new motion replaces one directly before it in the queue, but not across another event:
        // motion, motion, key, motion leaves the second motion, the key and the last motion.
        if (TypeOf(*event) == XCB_MOTION_NOTIFY && !fEvents.empty() && TypeOf(*fEvents.back()) == XCB_MOTION_NOTIFY)
            fEvents.pop_back();
        fEvents.push_back(std::move(event));
    }
}

void TXcbConnection::WaitForInput(std::chrono::milliseconds patience)
{
    pollfd input{xcb_get_file_descriptor(fConnection), POLLIN, 0};
    // A negative time would make poll wait without limit, so it is raised to 0.
    poll(&input, 1, static_cast<int>(std::max<std::int64_t>(patience.count(), 0)));
}

TXcbEvent TXcbConnection::NextEvent()
{
    ReadEvents();
    if (fEvents.empty())
        return nullptr;
    TXcbEvent event = std::move(fEvents.front());
    fEvents.pop_front();
    return event;
}

void TXcbConnection::WaitForEvents(std::chrono::milliseconds patience)
{
    // Requests still in the output buffer would never bring the events being waited for. The queue
    // is read before sleeping because XCB may already have taken events off the socket while it
    // waited for a reply, and poll would not report those.
    Flush();
    ReadEvents();
    if (fEvents.empty() && IsAlive())
        WaitForInput(patience);
}

TXcbEvent TXcbConnection::WaitFor(const std::function<bool(const xcb_generic_event_t&)>& wanted,
                                  std::chrono::milliseconds patience)
{
    // A fixed deadline keeps unrelated events from prolonging the wait, since each of them wakes
    // the loop.
    const std::int64_t deadline = SteadyMilliseconds() + patience.count();
    Flush();
    for (;;) {
        ReadEvents();
        const auto found = std::find_if(fEvents.begin(), fEvents.end(), [&](auto& event) { return wanted(*event); });
        if (found != fEvents.end()) {
            TXcbEvent event = std::move(*found);
            fEvents.erase(found);
            return event;
        }
        // Time is checked only after the queue has been searched, so even with no patience an
        // event that has already arrived is found.
        const std::int64_t remaining = deadline - SteadyMilliseconds();
        if (remaining <= 0 || !IsAlive())
            return nullptr;
        WaitForInput(std::chrono::milliseconds(remaining));
    }
}

void TXcbConnection::SendMessage(xcb_window_t to, xcb_window_t about, const std::string& type,
                                 std::array<std::uint32_t, 5> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = about;
    message.type = Atom(type);
    std::copy(data.begin(), data.end(), message.data.data32);
    Send(to, message);
}

xcb_window_t TXcbConnection::MakeWindow(xcb_window_t parent, const TRect& bounds, bool unmanaged,
                                        std::uint32_t eventMask)
{
    // A border and a colour map of its own let the window lie in a parent of another depth.
    const std::uint32_t mask =
        XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP;
    // The server reads the values in the order of the mask's bits, lowest first, so this order
    // must not change.
    const std::uint32_t values[] = {0, XCB_GRAVITY_NORTH_WEST, unmanaged, eventMask, fColormap};
    const xcb_window_t window = xcb_generate_id(fConnection);
    // The checked form waits for the server's verdict, so a missing parent shows up here and not
    // later as an event. Sizes are at least 1 because X refuses a window without width or height.
    const auto cookie = xcb_create_window_checked(
        fConnection, Depth, window, parent, static_cast<std::int16_t>(bounds.Left),
        static_cast<std::int16_t>(bounds.Top), static_cast<std::uint16_t>(std::max(bounds.Width(), 1)),
        static_cast<std::uint16_t>(std::max(bounds.Height(), 1)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, fVisual, mask,
        values);
    const TXcbOwned<xcb_generic_error_t> error(xcb_request_check(fConnection, cookie));
    // A broken connection may yield no error object, hence the second test.
    return error || !IsAlive() ? xcb_window_t{XCB_NONE} : window;
}

std::string TXcbConnection::PropertyBytes(xcb_window_t window, xcb_atom_t property, int format)
{
    const auto reply =
        Ask(xcb_get_property, xcb_get_property_reply, false, window, property, XCB_ATOM_ANY, 0, MaxPropertyWords);
    // A property that does not exist comes back with format 0 and so fails this test as well.
    if (!reply || reply->format != format)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

std::string TXcbConnection::Text(xcb_window_t window, xcb_atom_t property)
{
    return PropertyBytes(window, property, 8);
}

std::vector<std::uint32_t> TXcbConnection::Words(xcb_window_t window, xcb_atom_t property)
{
    const std::string bytes = PropertyBytes(window, property, 32);
    std::vector<std::uint32_t> words(bytes.size() / sizeof(std::uint32_t));
    // Copying avoids reading words through a character pointer that may not be aligned for them.
    if (!words.empty())
        std::memcpy(words.data(), bytes.data(), words.size() * sizeof(std::uint32_t));
    return words;
}

std::uint32_t TXcbConnection::Word(xcb_window_t window, xcb_atom_t property)
{
    const auto words = Words(window, property);
    return words.empty() ? 0 : words.front();
}

void TXcbConnection::SetText(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::string_view text)
{
    xcb_change_property(fConnection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<std::uint32_t>(text.size()), text.data());
}

void TXcbConnection::SetWords(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                              const std::vector<std::uint32_t>& words)
{
    xcb_change_property(fConnection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        static_cast<std::uint32_t>(words.size()), words.data());
}

xcb_window_t TXcbConnection::ParentOf(xcb_window_t window)
{
    const auto tree = Ask(xcb_query_tree, xcb_query_tree_reply, window);
    // Window managers put WM_STATE on the client's own top-level window, so the climb stops there,
    // below any frame. A failed request also answers none, which ends the loop in TopLevelOf.
    if (!tree || tree->parent == tree->root || !Words(window, Atom("WM_STATE")).empty())
        return XCB_NONE;
    return tree->parent;
}

xcb_window_t TXcbConnection::TopLevelOf(xcb_window_t window)
{
    while (const xcb_window_t parent = ParentOf(window))
        window = parent;
    return window;
}

std::optional<TRect> TXcbConnection::ScreenRectOf(xcb_window_t window)
{
    const auto size = Ask(xcb_get_geometry, xcb_get_geometry_reply, window);
    // The position in the geometry is relative to the parent, so the window's corner (0, 0) is
    // translated to the root instead.
    const auto origin = Ask(xcb_translate_coordinates, xcb_translate_coordinates_reply, window, fRoot, 0, 0);
    if (!size || !origin)
        return std::nullopt;
    return TRect::FromSize(origin->dst_x, origin->dst_y, size->width, size->height);
}

std::vector<xcb_window_t> TXcbConnection::WindowsAt(TPoint point, xcb_window_t outermost)
{
    std::vector<xcb_window_t> windows{outermost};
    for (;;) {
        // Translating into a window also names its child at that point, so each round goes one
        // level deeper until there is none or the window has gone. `outermost` is in the list
        // without being tested against the point.
        const auto inner =
            Ask(xcb_translate_coordinates, xcb_translate_coordinates_reply, fRoot, windows.back(), point.X, point.Y);
        if (!inner || inner->child == XCB_NONE)
            return windows;
        windows.push_back(inner->child);
    }
}

} // namespace kestu::platform
