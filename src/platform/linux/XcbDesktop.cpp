#include "platform/linux/XcbDesktop.h"

namespace kestu::platform {
namespace {

/// The host gets its thread back even while events keep coming.
constexpr int MaxEventsPerPump = 500;
/// Hosts move the editor to another frame without a word, so we look again now and then.
constexpr int AdvertiseInterval = 500;

} // namespace

TXcbDesktop::TXcbDesktop(IWindowSystem& system, const TKeyHookList& hooks, const std::string& displayName)
    : System(system), Connection(displayName), Input(*this, hooks)
{}

void TXcbDesktop::Add(TXcbWindow& window)
{
    fWindows[static_cast<xcb_window_t>(window.Handle())] = &window;
    if (window.Options().AcceptsFiles)
        AdvertiseForDrops();
}

void TXcbDesktop::Remove(xcb_window_t window)
{
    const bool acceptedFiles = fWindows.at(window)->Options().AcceptsFiles;
    fWindows.erase(window);
    Input.Withdraw(window);
    if (DragSource.Source() == window)
        DragSource.Cancel();
    if (acceptedFiles)
        AdvertiseForDrops();
    if (fWindows.empty())
        Selections.WithdrawAll();
}

TXcbWindow* TXcbDesktop::Find(xcb_window_t window) const
{
    const auto found = fWindows.find(window);
    return found == fWindows.end() ? nullptr : found->second;
}

void TXcbDesktop::Notify(xcb_window_t window, const std::function<void(IWindowListener&)>& call)
{
    if (const TXcbWindow* found = Find(window))
        System.CallGuarded([&] { call(found->Listener()); });
}

void TXcbDesktop::AdvertiseForDrops()
{
    std::set<xcb_window_t> frames;
    for (const auto& [id, window] : fWindows)
        if (window->Options().AcceptsFiles && window->Options().Kind == wkChild)
            frames.insert(Connection.TopLevelOf(id));
    DropTarget.StandProxyFor(frames);
    fAdvertisedAt = SteadyMilliseconds();
}

xcb_window_t TXcbDesktop::FileWindowAt(TPoint point, xcb_window_t outermost)
{
    for (const xcb_window_t id : Connection.WindowsAt(point, outermost))
        if (const TXcbWindow* window = Find(id); window && window->Options().AcceptsFiles)
            return id;
    return XCB_NONE;
}

void TXcbDesktop::DropFiles(xcb_window_t window, const std::vector<std::string>& files, TPoint screenPos)
{
    Notify(window, [&](IWindowListener& listener) {
        listener.OnFilesDropped(files, screenPos - Find(window)->ScreenOrigin(), Input.ShiftState());
    });
}

void TXcbDesktop::DispatchEvents()
{
    Input.Refresh();
    if (SteadyMilliseconds() - fAdvertisedAt >= AdvertiseInterval)
        AdvertiseForDrops();
    for (int count = 0; count < MaxEventsPerPump; ++count) {
        const TXcbEvent event = Connection.NextEvent();
        if (!event)
            break;
        Dispatch(*event);
    }
    while (!Connection.IsAlive() && !fWindows.empty())
        fWindows.begin()->second->Destroyed();
}

void TXcbDesktop::PaintWindows()
{
    for (auto next = fWindows.begin(); next != fWindows.end();) {
        const xcb_window_t id = next->first;
        next->second->Update();
        next = fWindows.upper_bound(id);
    }
    Connection.Flush();
}

void TXcbDesktop::Dispatch(const xcb_generic_event_t& event)
{
    if (Input.Handle(event))
        return;
    const auto tell = [&](xcb_window_t id, void (TXcbWindow::*handler)()) {
        if (TXcbWindow* window = Find(id))
            (window->*handler)();
    };
    switch (TypeOf(event)) {
    case XCB_EXPOSE:
        if (const auto exposed = EventAs<xcb_expose_event_t>(event); TXcbWindow* window = Find(exposed.window))
            window->Invalidate(TRect::FromSize(exposed.x, exposed.y, exposed.width, exposed.height));
        break;
    case XCB_MAP_NOTIFY: tell(EventAs<xcb_map_notify_event_t>(event).window, &TXcbWindow::Mapped); break;
    case XCB_CONFIGURE_NOTIFY:
        tell(EventAs<xcb_configure_notify_event_t>(event).window, &TXcbWindow::Configured);
        break;
    case XCB_DESTROY_NOTIFY: tell(EventAs<xcb_destroy_notify_event_t>(event).window, &TXcbWindow::Destroyed); break;
    case XCB_FOCUS_IN: HandleFocus(EventAs<xcb_focus_in_event_t>(event), true); break;
    case XCB_FOCUS_OUT: HandleFocus(EventAs<xcb_focus_in_event_t>(event), false); break;
    case XCB_CLIENT_MESSAGE: HandleMessage(EventAs<xcb_client_message_event_t>(event)); break;
    case XCB_SELECTION_REQUEST: Selections.Serve(EventAs<xcb_selection_request_event_t>(event)); break;
    case XCB_SELECTION_NOTIFY: DropTarget.Handle(EventAs<xcb_selection_notify_event_t>(event)); break;
    default: break; // Errors too: they concern windows that have gone.
    }
}

void TXcbDesktop::HandleMessage(const xcb_client_message_event_t& message)
{
    if (message.type == Connection.Atom("WM_PROTOCOLS") &&
        message.data.data32[0] == Connection.Atom("WM_DELETE_WINDOW")) {
        Notify(message.window, [](IWindowListener& listener) { listener.OnCloseRequest(); });
        return;
    }
    DragSource.Handle(message);
    DropTarget.Handle(message);
}

void TXcbDesktop::HandleFocus(const xcb_focus_in_event_t& event, bool focused)
{
    const bool isPassing = event.mode == XCB_NOTIFY_MODE_GRAB || event.mode == XCB_NOTIFY_MODE_UNGRAB ||
                           event.detail == XCB_NOTIFY_DETAIL_POINTER;
    if (TXcbWindow* window = Find(event.event); window && !isPassing)
        window->FocusChanged(focused);
}

} // namespace kestu::platform
