#pragma once

#include "platform/window/WindowSystem.h"

namespace kestu::editor {

/// Answers whether the key was handled, which keeps it from the host.
using TProcessKey = std::function<bool(platform::TVirtualKey key)>;

/// One editor's use of the process's keyboard hook, which is installed with the first use and removed with the last.
/// The hook serves the use that set its target last; when that one goes, the one before it. Interface thread only.
class TKeyboardHook {
public:
    TKeyboardHook(platform::TWindowHandle target, TProcessKey keyDown);
    TKeyboardHook(const TKeyboardHook&) = delete;
    TKeyboardHook& operator=(const TKeyboardHook&) = delete;
    ~TKeyboardHook();

    /// Points the hook at the window, and at this use's handler.
    void UpdateValues(platform::TWindowHandle target);

private:
    static bool HookProc(platform::TVirtualKey key, bool down);

    platform::TWindowHandle fTarget = platform::NoWindow;
    TProcessKey fKeyDown;
    std::shared_ptr<platform::IKeyHook> fHook;
};

} // namespace kestu::editor
