#pragma once

#include "platform/linux/XcbConnection.h"
#include "platform/window/Input.h"

namespace kestu::test {

/// A window that lies directly on the screen.
struct TScreenWindow {
    xcb_window_t Id;
    std::string Title;
    platform::TRect Bounds;
    enum { swFramed, swMenu, swHint } Kind;
};

/// The mouse and keyboard of a person at DISPLAY. It has a connection of its own, so it can work from another thread
/// while a dialog holds the host's.
class THand {
public:
    enum TButton { LeftButton = 1, MiddleButton, RightButton, WheelUp, WheelDown };

    void MoveTo(platform::TPoint pos);
    void SetButton(int button, bool down);
    /// By the server's key code.
    void SetKey(int code, bool down);
    /// As the button in a window's frame does.
    void AskToClose(xcb_window_t window);

    /// Those that show, from back to front.
    std::vector<TScreenWindow> Windows();
    /// Hidden ones too.
    std::size_t WindowCount() { return AllWindows().size(); }

private:
    void Fake(int type, int detail, platform::TPoint pos = {});
    std::vector<xcb_window_t> AllWindows();

    platform::TXcbConnection fConnection{""};
};

} // namespace kestu::test
