/*
 * Offers windows, timers, the clipboard, the pointer and facts about other programs' windows over
 * one shared desktop. Calls that need the server begin with Desktop, which connects on demand and
 * gives null when the connection is broken; they then do nothing or answer with an empty or
 * default value. Pump dispatches events, runs the timers that are due and paints, in that order.
 * RunUntil repeats it for a nested loop and sleeps in between.
 */
#include "platform/linux/XcbWindowSystem.h"

#include "platform/linux/Launcher.h"
#include "platform/linux/UriList.h"
#include "platform/linux/XcbDesktop.h"
#include "platform/system/Text.h"

#include <xcb/randr.h>

#include <charconv>
#include <climits>

namespace kestu::platform {
namespace {

/// A nested loop looks up at least this often, for what was invalidated while it painted.
constexpr std::int64_t LongestNestedWait = 15;

xcb_window_t XcbIdOf(TWindowHandle window)
{
    return static_cast<xcb_window_t>(window);
}

int DistanceToMonitor(TPoint point, const TRect& monitor)
{
    // Adds the steps across and down to the nearest pixel, and is 0 inside. Right and Bottom lie
    // just outside: for a monitor from 0 to 1920, X = 1919 gives 0 and X = 1925 gives 6.
    return std::max({monitor.Left - point.X, point.X - monitor.Right + 1, 0}) +
           std::max({monitor.Top - point.Y, point.Y - monitor.Bottom + 1, 0});
}

TRect NearestMonitor(TXcbConnection& connection, TPoint point)
{
    // The whole screen is the answer when the monitors cannot be listed.
    TRect nearest = connection.ScreenRectOf(connection.Root()).value_or(TRect{});
    // A request to an extension that the server lacks would close the connection.
    const auto* extension = xcb_get_extension_data(connection.Get(), &xcb_randr_id);
    if (!extension || !extension->present)
        return nearest;
    const auto reply = connection.Ask(xcb_randr_get_monitors, xcb_randr_get_monitors_reply, connection.Root(), true);
    if (!reply)
        return nearest;
    int least = INT_MAX;
    for (auto m = xcb_randr_get_monitors_monitors_iterator(reply.get()); m.rem > 0; xcb_randr_monitor_info_next(&m)) {
        const TRect monitor = TRect::FromSize(m.data->x, m.data->y, m.data->width, m.data->height);
        // Of monitors equally near, such as mirrored ones, the first is kept.
        if (const int distance = DistanceToMonitor(point, monitor); distance < least) {
            least = distance;
            nearest = monitor;
        }
    }
    return nearest;
}

} // namespace

IWindowSystem& NativeWindowSystem()
{
    static TXcbWindowSystem system;
    return system;
}

std::shared_ptr<TXcbDesktop> TXcbWindowSystem::Desktop()
{
    const std::lock_guard lock(fDesktopLock);
    // A broken connection stays until `Pump` has told its windows, unless it has none.
    if (!fDesktop || (!fDesktop->Connection.IsAlive() && fDesktop.use_count() == 1))
        fDesktop = std::make_shared<TXcbDesktop>(*this, fHooks, fDisplayName);
    // A broken desktop that still has windows is kept but not handed out, so callers get null
    // until those windows are gone.
    return fDesktop->Connection.IsAlive() ? fDesktop : nullptr;
}

std::unique_ptr<IWindow> TXcbWindowSystem::OpenWindow(const TWindowOptions& options, IWindowListener& listener)
{
    const auto desktop = Desktop();
    auto window = desktop ? std::make_unique<TXcbWindow>(desktop, options, listener) : nullptr;
    // A window that the server did not make is destroyed here, and the caller gets null.
    return window && window->Handle() != NoWindow ? std::move(window) : nullptr;
}

std::int64_t TXcbWindowSystem::Now()
{
    return SteadyMilliseconds();
}

std::unique_ptr<ITimer> TXcbWindowSystem::StartTimer(std::chrono::milliseconds interval, std::function<void()> handler)
{
    return fTimers.Start(Now(), interval, std::move(handler));
}

void TXcbWindowSystem::Pump()
{
    // Takes the desktop as it is rather than through Desktop, which would hide a broken one whose
    // windows have yet to be told, and would connect where nobody asked for it. The lock ends
    // before any handler runs, since handlers may call Desktop, which takes it too.
    const auto desktop = [&] {
        const std::lock_guard lock(fDesktopLock);
        return fDesktop;
    }();
    if (desktop)
        desktop->DispatchEvents();
    // One reading serves the whole round, so time spent in handlers makes no further timers due
    // within it.
    const std::int64_t now = Now();
    while (const auto handler = fTimers.TakeDue(now))
        CallGuarded(handler);
    // Comes last, so that what the events and timers invalidated is painted in the same round.
    if (desktop)
        desktop->PaintWindows();
}

bool TXcbWindowSystem::RunUntil(const std::function<bool()>& done)
{
    const auto desktop = Desktop();
    // Pumps once before the first test, and again after each wait, so `done` sees the effect of
    // the newest events.
    for (Pump(); !done(); Pump()) {
        // Tested after Pump, which has by then had its chance to tell the windows of the loss.
        if (!desktop || !desktop->Connection.IsAlive())
            return false;
        // With a timer due in 4 ms the wait is 4; with one in 200 ms, or none, it is
        // LongestNestedWait.
        const std::int64_t untilTimer = fTimers.NextDue().value_or(INT64_MAX) - Now();
        desktop->Connection.WaitForEvents(std::chrono::milliseconds(std::min(untilTimer, LongestNestedWait)));
    }
    return true;
}

TRect TXcbWindowSystem::WorkArea(TPoint point)
{
    const auto desktop = Desktop();
    if (!desktop)
        return {};
    TXcbConnection& connection = desktop->Connection;
    const TRect monitor = NearestMonitor(connection, point);
    const auto words = connection.Words(connection.Root(), connection.Atom("_NET_WORKAREA"));
    // The property holds four words for each virtual desktop, and the first four are used.
    if (words.size() < 4)
        return monitor;
    const auto at = [&](std::size_t index) { return static_cast<std::int16_t>(words[index]); };
    // The work area may span all monitors. With a monitor of 1920 by 1080 at 0, 0 and an area of
    // 3840 by 1040 at 0, 40, what remains is 1920 by 1040 at 0, 40. If nothing is left, the
    // monitor itself is the answer.
    const TRect free = monitor.Intersection(TRect::FromSize(at(0), at(1), at(2), at(3)));
    return free.IsEmpty() ? monitor : free;
}

int TXcbWindowSystem::PixelsPerInch()
{
    constexpr std::string_view setting = "Xft.dpi:";
    // The default stands when there is no such line, or when no number follows.
    int pixels = IWindowSystem::PixelsPerInch();
    if (const auto desktop = Desktop())
        for (const auto& line :
             SplitLines(desktop->Connection.Text(desktop->Connection.Root(), XCB_ATOM_RESOURCE_MANAGER)))
            if (line.starts_with(setting)) {
                const std::string_view value = Trim(std::string_view(line).substr(setting.size()));
                // Reading stops at the first character that is not a digit, so 96.5 counts as 96.
                std::from_chars(value.data(), value.data() + value.size(), pixels);
            }
    return pixels;
}

TPoint TXcbWindowSystem::PointerPos()
{
    if (const auto desktop = Desktop())
        if (const auto at =
                desktop->Connection.Ask(xcb_query_pointer, xcb_query_pointer_reply, desktop->Connection.Root()))
            return {at->root_x, at->root_y};
    return {};
}

void TXcbWindowSystem::SetPointerPos(TPoint pos)
{
    if (const auto desktop = Desktop()) {
        // With no source window and the root as target, the position is absolute on the screen.
        xcb_warp_pointer(desktop->Connection.Get(), XCB_NONE, desktop->Connection.Root(), 0, 0, 0, 0,
                         static_cast<std::int16_t>(pos.X), static_cast<std::int16_t>(pos.Y));
        // No reply is awaited that would push the request out.
        desktop->Connection.Flush();
    }
}

TShiftState TXcbWindowSystem::ShiftState()
{
    const auto desktop = Desktop();
    return desktop ? desktop->Input.ShiftState() : TShiftState{};
}

bool TXcbWindowSystem::IsKeyDown(TVirtualKey key)
{
    const auto desktop = Desktop();
    return desktop && desktop->Input.IsKeyDown(key);
}

std::unique_ptr<IKeyHook> TXcbWindowSystem::InstallKeyHook(TKeyHookHandler handler)
{
    return fHooks.Install(std::move(handler));
}

std::string TXcbWindowSystem::ReadClipboard(const std::string& type)
{
    const auto desktop = Desktop();
    if (!desktop)
        return {};
    return desktop->Selections.Read(desktop->Connection.Atom("CLIPBOARD"), desktop->Connection.Atom(type));
}

std::string TXcbWindowSystem::ClipboardText()
{
    std::string text = DecodeStoredText(ReadClipboard("UTF8_STRING"));
    // Line ends of "\r\n" become a plain "\n", and zeros that some programs put after the text are
    // dropped.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\0'; });
    return text;
}

std::vector<std::string> TXcbWindowSystem::ClipboardFiles()
{
    return DecodeUriList(ReadClipboard("text/uri-list"));
}

void TXcbWindowSystem::SetClipboardText(std::string_view text)
{
    if (const auto desktop = Desktop()) {
        TXcbConnection& connection = desktop->Connection;
        // The same UTF-8 bytes go under both names, as programs differ in which one they ask for.
        desktop->Selections.Offer(connection.Atom("CLIPBOARD"),
                                  {connection.Atom("UTF8_STRING"), connection.Atom("text/plain;charset=utf-8")},
                                  std::string(text));
    }
}

void TXcbWindowSystem::ClearClipboard()
{
    if (const auto desktop = Desktop())
        desktop->Selections.Clear(desktop->Connection.Atom("CLIPBOARD"));
}

TWindowHandle TXcbWindowSystem::ForegroundWindow()
{
    const auto desktop = Desktop();
    if (!desktop)
        return NoWindow;
    TXcbConnection& connection = desktop->Connection;
    const auto reply = connection.Ask(xcb_get_input_focus, xcb_get_input_focus_reply);
    // The values 0 and 1 stand for no focus and for focus that follows the pointer; neither is a
    // window, so both become 0.
    const xcb_window_t focus = reply && reply->focus > XCB_INPUT_FOCUS_POINTER_ROOT ? reply->focus : 0;
    // An editor that has the keys is in front itself, however deep it lies in the host's frame.
    if (desktop->Find(focus))
        return focus;
    const xcb_window_t active = connection.Word(connection.Root(), connection.Atom("_NET_ACTIVE_WINDOW"));
    // Without a window manager that keeps the property, the top-level window around the focus is
    // taken.
    return active != XCB_NONE ? active : connection.TopLevelOf(focus);
}

TWindowHandle TXcbWindowSystem::ParentOf(TWindowHandle window)
{
    const auto desktop = Desktop();
    return desktop ? desktop->Connection.ParentOf(XcbIdOf(window)) : NoWindow;
}

std::string TXcbWindowSystem::ClassNameOf(TWindowHandle window)
{
    const auto desktop = Desktop();
    // The property holds the instance's name and then the class's, each ended by a zero.
    std::string names = desktop ? desktop->Connection.Text(XcbIdOf(window), XCB_ATOM_WM_CLASS) : std::string();
    // From "a\0B\0" the first two characters go, and the text up to the next zero is "B". Without
    // any zero, npos + 1 is 0, so nothing is erased and the whole text is the name.
    names.erase(0, names.find('\0') + 1);
    return DecodeStoredText(names.substr(0, names.find('\0')));
}

std::string TXcbWindowSystem::CaptionOf(TWindowHandle window)
{
    const auto desktop = Desktop();
    if (!desktop)
        return {};
    TXcbConnection& connection = desktop->Connection;
    const std::string name = connection.Text(XcbIdOf(window), connection.Atom("_NET_WM_NAME"));
    // The UTF-8 title is preferred, and the older property serves programs that set only that.
    return DecodeStoredText(name.empty() ? connection.Text(XcbIdOf(window), XCB_ATOM_WM_NAME) : name);
}

std::optional<TRect> TXcbWindowSystem::ClientRectOf(TWindowHandle window)
{
    const auto desktop = Desktop();
    return desktop ? desktop->Connection.ScreenRectOf(XcbIdOf(window)) : std::nullopt;
}

void TXcbWindowSystem::PlaceWindow(TWindowHandle window, const TRect& bounds, bool afresh)
{
    const auto desktop = Desktop();
    const auto old = ClientRectOf(window);
    // A window that is gone has no rectangle, and is left alone.
    if (!desktop || !old)
        return;
    // A window manager that is told a window's present place shifts it by the width of the frame.
    const bool stays = ParentOf(window) == NoWindow && old->TopLeft() == bounds.TopLeft();
    // Within a parent X takes the place relative to that parent, while `old` is in screen
    // coordinates. The two are therefore compared only for a window without one, and a child is
    // always given its place.
    ConfigureXcbWindow(desktop->Connection, XcbIdOf(window), bounds, !stays, afresh);
}

int TXcbWindowSystem::RunShell(const TShellRequest& request)
{
    return Launch(request);
}

} // namespace kestu::platform
