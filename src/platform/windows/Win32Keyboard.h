#pragma once

#include "platform/window/WindowSystem.h"

namespace kestu::platform {

/// As it was when the message now being handled was posted.
bool IsWin32KeyDown(TVirtualKey key);
TShiftState Win32ShiftState();

/// One use of the thread's WH_KEYBOARD hook, which is installed with the first and removed with the last. A pop-up
/// that has the capture holds one too, because it never has the focus and hosts keep many keys to themselves.
class TKeyboardHookUse {
public:
    TKeyboardHookUse();
    TKeyboardHookUse(const TKeyboardHookUse&) = delete;
    TKeyboardHookUse& operator=(const TKeyboardHookUse&) = delete;
    ~TKeyboardHookUse();
};

std::unique_ptr<IKeyHook> InstallWin32KeyHook(TKeyHookHandler handler);

} // namespace kestu::platform
