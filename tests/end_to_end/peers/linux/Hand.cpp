/*
 * Sends mouse and keyboard events through the server's XTEST extension and reads back which
 * windows lie directly under the root. Moves, buttons and keys share one helper, and the list of
 * visible windows filters the same list that the window count uses.
 */
#include "Hand.h"

#include <xcb/xtest.h>

namespace kestu::test {

void THand::MoveTo(platform::TPoint pos)
{
    // For a motion, detail 0 makes the position absolute instead of relative to the pointer.
    Fake(XCB_MOTION_NOTIFY, 0, pos);
}

void THand::SetButton(int button, bool down)
{
    Fake(down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button);
}

void THand::SetKey(int code, bool down)
{
    Fake(down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code);
}

void THand::Fake(int type, int detail, platform::TPoint pos)
{
    xcb_test_fake_input(fConnection.Get(), static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(detail),
                        XCB_CURRENT_TIME, fConnection.Root(), static_cast<std::int16_t>(pos.X),
                        static_cast<std::int16_t>(pos.Y), 0);
    // Requests can wait in a buffer on this side, and the next step may depend on the event.
    fConnection.Sync();
}

void THand::AskToClose(xcb_window_t window)
{
    // Only a request: the window's owner decides whether and when to close.
    fConnection.SendMessage(window, window, "WM_PROTOCOLS", {fConnection.Atom("WM_DELETE_WINDOW")});
}

std::vector<xcb_window_t> THand::AllWindows()
{
    // The errors about windows that have gone would pile up.
    while (fConnection.NextEvent()) {
    }
    // The server lists children from bottom to top, which gives the order that callers rely on.
    const auto tree = fConnection.Ask(xcb_query_tree, xcb_query_tree_reply, fConnection.Root());
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

std::vector<TScreenWindow> THand::Windows()
{
    std::vector<TScreenWindow> windows;
    for (const xcb_window_t id : AllWindows()) {
        const auto facts = fConnection.Ask(xcb_get_window_attributes, xcb_get_window_attributes_reply, id);
        // A window may vanish after it was listed. It then has no facts and is skipped, like a
        // hidden one.
        const auto bounds =
            facts && facts->map_state == XCB_MAP_STATE_VIEWABLE ? fConnection.ScreenRectOf(id) : std::nullopt;
        if (!bounds)
            continue;
        const bool isMenu = fConnection.Word(id, fConnection.Atom("_NET_WM_WINDOW_TYPE")) ==
                            fConnection.Atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
        // Matters only for windows that bypass the window manager.
        const auto unframed = isMenu ? TScreenWindow::swMenu : TScreenWindow::swHint;
        windows.push_back({id, fConnection.Text(id, fConnection.Atom("_NET_WM_NAME")), *bounds,
                           facts->override_redirect != 0 ? unframed : TScreenWindow::swFramed});
    }
    return windows;
}

} // namespace kestu::test
