#include "platform/linux/XcbInput.h"

#include "platform/linux/XcbDesktop.h"

namespace kestu::platform {
namespace {

constexpr xcb_button_t WheelUpButton = 4;
constexpr xcb_button_t WheelDownButton = 5;

/// The glyph of a cursor in the server's cursor font.
std::uint16_t CursorGlyph(TCursor cursor)
{
    switch (cursor) {
    case crIBeam: return 152;
    case crHandPoint: return 60;
    case crSizeWE: return 108;
    case crSizeNS: return 116;
    case crDrag: return 58;
    case crNoDrop: return 24;
    case crHourGlass: return 150;
    default: return 68;
    }
}

xcb_cursor_t MakeGlyphCursor(xcb_connection_t* connection, std::uint16_t glyph)
{
    constexpr std::string_view fontName = "cursor";
    constexpr std::uint16_t white = 0xFFFF;
    const xcb_font_t font = xcb_generate_id(connection);
    const xcb_cursor_t cursor = xcb_generate_id(connection);
    xcb_open_font(connection, font, fontName.size(), fontName.data());
    xcb_create_glyph_cursor(connection, cursor, font, font, glyph, glyph + 1, 0, 0, 0, white, white, white);
    xcb_close_font(connection, font);
    return cursor;
}

xcb_cursor_t MakeBlankCursor(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_pixmap_t mask = xcb_generate_id(connection);
    const xcb_gcontext_t eraser = xcb_generate_id(connection);
    const xcb_cursor_t cursor = xcb_generate_id(connection);
    const xcb_rectangle_t all{0, 0, 1, 1};
    xcb_create_pixmap(connection, 1, mask, root, all.width, all.height);
    xcb_create_gc(connection, eraser, mask, 0, nullptr);
    xcb_poly_fill_rectangle(connection, mask, eraser, 1, &all);
    xcb_create_cursor(connection, cursor, mask, mask, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_free_gc(connection, eraser);
    xcb_free_pixmap(connection, mask);
    return cursor;
}

} // namespace

TXcbInput::TXcbInput(TXcbDesktop& desktop, const TKeyHookList& hooks)
    : fDesktop(desktop), fConnection(desktop.Connection), fHooks(hooks), fKeyboard(desktop.Connection)
{}

xcb_cursor_t TXcbInput::CursorOf(TCursor cursor)
{
    if (cursor == crDefault)
        return XCB_NONE; // That of the parent, in the user's theme.
    if (!fCursors.contains(cursor))
        fCursors[cursor] = cursor == crNone ? MakeBlankCursor(fConnection.Get(), fConnection.Root())
                                            : MakeGlyphCursor(fConnection.Get(), CursorGlyph(cursor));
    return fCursors[cursor];
}

TShiftState TXcbInput::ShiftState()
{
    if (fEventShift)
        return *fEventShift;
    const auto pointer = fConnection.Ask(xcb_query_pointer, xcb_query_pointer_reply, fConnection.Root());
    return ShiftStateOf(pointer ? pointer->mask : 0);
}

bool TXcbInput::IsKeyDown(TVirtualKey key)
{
    switch (key) {
    case vkShift: return ShiftState().Shift;
    case vkControl: return ShiftState().Ctrl;
    case vkMenu: return ShiftState().Alt;
    default: return fKeyboard.IsKeyDown(key);
    }
}

bool TXcbInput::IsPopup(xcb_window_t window) const
{
    const TXcbWindow* ours = fDesktop.Find(window);
    return ours && ours->Options().Kind == wkPopup;
}

bool TXcbInput::Grab(xcb_window_t window, xcb_cursor_t cursor, bool withKeys)
{
    const auto pointer = fConnection.Ask(xcb_grab_pointer, xcb_grab_pointer_reply, false, window, XcbMouseEvents,
                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, cursor, XCB_CURRENT_TIME);
    if (withKeys)
        fConnection.Ask(xcb_grab_keyboard, xcb_grab_keyboard_reply, false, window, XCB_CURRENT_TIME,
                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    else
        xcb_ungrab_keyboard(fConnection.Get(), XCB_CURRENT_TIME);
    return pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS;
}

void TXcbInput::Ungrab()
{
    xcb_ungrab_pointer(fConnection.Get(), XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(fConnection.Get(), XCB_CURRENT_TIME);
    fConnection.Flush();
}

void TXcbInput::Capture(xcb_window_t window)
{
    const xcb_window_t old = fCapture != XCB_NONE ? fCapture : fPressed;
    fCapture = window;
    fHasGrab = Grab(window, XCB_NONE, IsPopup(window));
    if (old == window)
        return;
    fPressed = XCB_NONE;
    fDesktop.Notify(old, [](IWindowListener& listener) { listener.OnCaptureLost(); });
}

void TXcbInput::Release(xcb_window_t window)
{
    if (fCapture != window || window == XCB_NONE)
        return;
    fCapture = XCB_NONE;
    Ungrab();
}

void TXcbInput::Withdraw(xcb_window_t window)
{
    Release(window);
    if (fPressed == window)
        fPressed = XCB_NONE;
}

bool TXcbInput::GrabForDrag(xcb_window_t source)
{
    fCapture = fPressed = XCB_NONE;
    fEventShift.reset();
    return Grab(source, CursorOf(crDrag), true) && ShiftState().Left;
}

void TXcbInput::Refresh()
{
    fEventShift.reset(); // A nested loop outlasts the event that began it.
    if (fCapture != XCB_NONE && !fHasGrab)
        fHasGrab = Grab(fCapture, XCB_NONE, IsPopup(fCapture));

    std::set<xcb_window_t> targets;
    for (const TWindowHandle target : fHooks.Targets())
        if (!fDesktop.Find(static_cast<xcb_window_t>(target)))
            targets.insert(static_cast<xcb_window_t>(target));
    const auto listen = [&](xcb_window_t window, std::uint32_t events) {
        xcb_change_window_attributes(fConnection.Get(), window, XCB_CW_EVENT_MASK, &events);
    };
    for (const xcb_window_t window : fWatched)
        if (!targets.contains(window))
            listen(window, XCB_EVENT_MASK_NO_EVENT);
    for (const xcb_window_t window : targets)
        if (!fWatched.contains(window))
            listen(window, XcbKeyEvents);
    fWatched = std::move(targets);
}

bool TXcbInput::Handle(const xcb_generic_event_t& event)
{
    const int type = TypeOf(event);
    switch (type) {
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: HandleButton(EventAs<xcb_button_press_event_t>(event), type == XCB_BUTTON_PRESS); break;
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: HandleKey(EventAs<xcb_key_press_event_t>(event), type == XCB_KEY_PRESS); break;
    case XCB_MOTION_NOTIFY: HandleMotion(EventAs<xcb_motion_notify_event_t>(event)); break;
    case XCB_LEAVE_NOTIFY: HandleLeave(EventAs<xcb_leave_notify_event_t>(event)); break;
    default: return fKeyboard.Handle(event);
    }
    fEventShift.reset();
    return true;
}

void TXcbInput::SendMouse(void (IWindowListener::*handler)(const TMouseEvent&), xcb_window_t reported, TPoint screenPos,
                          TMouseEvent event)
{
    // An event may have been on its way since before the capture moved.
    const xcb_window_t window = fCapture != XCB_NONE ? fCapture : reported;
    if (const TXcbWindow* other = fDesktop.Find(window); other && window != reported)
        event.Pos = screenPos - other->ScreenOrigin();
    fEventShift = event.Shift;
    fDesktop.Notify(window, [&](IWindowListener& listener) { (listener.*handler)(event); });
}

void TXcbInput::HandleButton(const xcb_button_press_event_t& event, bool down)
{
    const TPoint screenPos{event.root_x, event.root_y};
    TMouseEvent mouse{.Pos = {event.event_x, event.event_y}, .Shift = ShiftStateOf(event.state)};
    if (fDesktop.DragSource.Source() != XCB_NONE) {
        if (!down && event.detail == XCB_BUTTON_INDEX_1)
            fDesktop.DragSource.Drop(screenPos, event.time);
    } else if (down && (event.detail == WheelUpButton || event.detail == WheelDownButton)) {
        mouse.WheelDelta = event.detail == WheelUpButton ? WheelNotch : -WheelNotch;
        SendMouse(&IWindowListener::OnMouseWheel, event.event, screenPos, mouse);
    } else if (event.detail <= XCB_BUTTON_INDEX_3) {
        mouse.Button = event.detail == XCB_BUTTON_INDEX_1   ? mbLeft
                       : event.detail == XCB_BUTTON_INDEX_2 ? mbMiddle
                                                            : mbRight;
        mouse.Shift.SetButton(mouse.Button, down);
        const xcb_window_t window = fCapture != XCB_NONE ? fCapture : event.event;
        mouse.DoubleClick = down && fClicks.Press(window, mouse.Button, screenPos, event.time);
        if (down || !mouse.Shift.AnyButton())
            fPressed = down ? window : xcb_window_t{XCB_NONE};
        SendMouse(down ? &IWindowListener::OnMouseDown : &IWindowListener::OnMouseUp, event.event, screenPos, mouse);
    }
}

void TXcbInput::HandleMotion(const xcb_motion_notify_event_t& event)
{
    const TPoint screenPos{event.root_x, event.root_y};
    const TMouseEvent mouse{.Pos = {event.event_x, event.event_y}, .Shift = ShiftStateOf(event.state)};
    if (fDesktop.DragSource.Source() != XCB_NONE) {
        if (mouse.Shift.Left)
            fDesktop.DragSource.Move(screenPos, event.time);
        else
            fDesktop.DragSource.Cancel();
        return;
    }
    // The release went elsewhere, as it does when the host hides its frame during a press.
    if (const xcb_window_t pressed = fPressed; pressed != XCB_NONE && !mouse.Shift.AnyButton()) {
        Withdraw(pressed);
        fDesktop.Notify(pressed, [](IWindowListener& listener) { listener.OnCaptureLost(); });
    }
    SendMouse(&IWindowListener::OnMouseMove, event.event, screenPos, mouse);
}

void TXcbInput::HandleLeave(const xcb_leave_notify_event_t& event)
{
    // A window manager's grab on a click makes the pointer seem to leave.
    const bool isPassing = fCapture == XCB_NONE && ShiftStateOf(event.state).AnyButton();
    if (event.event != fCapture && !isPassing)
        fDesktop.Notify(event.event, [](IWindowListener& listener) { listener.OnMouseLeave(); });
}

void TXcbInput::HandleKey(const xcb_key_press_event_t& event, bool down)
{
    TKeyEvent key{fKeyboard.KeyOf(event.detail, event.state), ShiftStateOf(event.state)};
    key.Shift.SetModifier(key.Key, down);
    fEventShift = key.Shift;
    if (fDesktop.DragSource.Source() != XCB_NONE) {
        if (down && key.Key == vkEscape)
            fDesktop.DragSource.Cancel();
        return;
    }

    const bool isSent = (event.response_type & XcbSentEvent) != 0;
    const xcb_window_t window = IsPopup(fCapture) ? fCapture : event.event;
    if ((isSent && !fDesktop.Find(window)) || HookSwallows(window, key.Key, down))
        return;
    bool used = down;
    fDesktop.Notify(window, [&](IWindowListener& listener) {
        if (down)
            used = listener.OnKeyDown(key);
        else
            listener.OnKeyUp(key);
    });
    if (used)
        return;
    if (const std::string text = down ? fKeyboard.TextOf(event.detail, event.state) : std::string(); !text.empty())
        fDesktop.Notify(window, [&](IWindowListener& listener) { listener.OnText(text); });
    if (!isSent && window == event.event)
        PassToHost(event);
}

bool TXcbInput::HookSwallows(xcb_window_t window, TVirtualKey key, bool down)
{
    const TXcbWindow* ours = fDesktop.Find(window);
    if (ours && ours->Options().Kind != wkChild)
        return false;
    const auto applies = [&](TWindowHandle target) {
        xcb_window_t ancestor = window;
        while (ours && ancestor != XCB_NONE && ancestor != target)
            ancestor = fConnection.ParentOf(ancestor);
        return ancestor == target;
    };
    bool swallowed = true;
    fDesktop.System.CallGuarded([&] { swallowed = fHooks.Swallows(key, down, applies); });
    return swallowed;
}

void TXcbInput::PassToHost(xcb_key_press_event_t event)
{
    // While the host's frame has the focus, X gives its keys to whichever child the pointer is over.
    const TXcbWindow* window = fDesktop.Find(event.event);
    if (!window || window->Options().Kind != wkChild || window->HasFocus())
        return;
    const auto focus = fConnection.Ask(xcb_get_input_focus, xcb_get_input_focus_reply);
    if (!focus || focus->focus <= XCB_INPUT_FOCUS_POINTER_ROOT || fDesktop.Find(focus->focus))
        return;
    event.child = std::exchange(event.event, focus->focus);
    fConnection.Send(event.event, event);
}

} // namespace kestu::platform
