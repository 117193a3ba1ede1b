#pragma once

#include "platform/linux/XcbWindowSystem.h"
#include "support/ScopedEnvironment.h"
#include "support/linux/ChildProcess.h"

namespace kestu::test {

/// An X server of the test's own, 1280 x 800 and without a window manager. For as long as it lives it is DISPLAY, and
/// a fresh connection to it is `WindowSystem()`. It needs Xvfb and xdotool, so it is for peer tests.
class TVirtualDisplay {
public:
    TVirtualDisplay();
    ~TVirtualDisplay();

    /// Pumps until the condition holds; false when it still does not after a long while.
    bool WaitUntil(const std::function<bool()>& condition);
    /// Runs a program while pumping, delivers the events that it caused, and answers its output.
    std::string Run(const std::vector<std::string>& arguments);
    /// Runs xdotool with blank-separated arguments: "mousemove 10 20 click 1".
    std::string Xdotool(std::string_view arguments);
    void MoveMouse(platform::TPoint pos);
    /// What the screen shows in an area.
    platform::TBitmap Screenshot(const platform::TRect& area);
    /// The same without pumping first, so from any thread.
    static platform::TBitmap Photograph(const platform::TRect& area);

    TChildProcess Server;

private:
    TScopedEnvironment fDisplay;
    platform::TXcbWindowSystem fSystem;
    platform::IWindowSystem* fReplaced;
};

/// A window of class "Gtkpeer" and title "GTK peer" from a GTK program: a host's frame, or the other side of a drag.
/// It prints "dropped <path>" for each file dropped on it, and "key <name>" for each key pressed in it.
class TGtkPeer {
public:
    /// Dragging from the window offers the files.
    explicit TGtkPeer(const platform::TRect& bounds, const std::vector<std::string>& files = {});

    bool HasPrinted(const std::string& line) { return Process.Output().find(line + "\n") != std::string::npos; }

    TChildProcess Process;
    const platform::TWindowHandle Handle;
};

} // namespace kestu::test
