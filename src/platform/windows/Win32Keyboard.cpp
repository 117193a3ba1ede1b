#include "platform/windows/Win32Keyboard.h"

#include "platform/window/KeyHookList.h"
#include "platform/windows/Win32Window.h"

namespace kestu::platform {
namespace {

constexpr LRESULT KeySwallowed = -1;

HHOOK keyboardHook = nullptr;
int keyboardHookUses = 0;

TKeyHookList& Win32KeyHooks()
{
    static TKeyHookList hooks;
    return hooks;
}

class TWin32KeyHook final : public IKeyHook {
public:
    explicit TWin32KeyHook(TKeyHookHandler handler) : fListed(Win32KeyHooks().Install(std::move(handler))) {}

    void SetTarget(TWindowHandle target) override { fListed->SetTarget(target); }

private:
    std::unique_ptr<IKeyHook> fListed;
    TKeyboardHookUse fUse;
};

/// Gives the pop-up what the message loop would give a focused window.
void SendKeyToPopup(HWND popup, WPARAM key, LPARAM details, bool down)
{
    BYTE state[256]{};
    wchar_t text[8]{};
    const int length = down && GetKeyboardState(state)
                           ? ToUnicode(static_cast<UINT>(key), LOBYTE(HIWORD(details)), state, text, std::size(text), 0)
                           : 0;
    SendMessageW(popup, down ? WM_KEYDOWN : WM_KEYUP, key, details);
    for (int i = 0; i < length; ++i)
        SendMessageW(popup, WM_CHAR, text[i], details);
}

bool HookTakesKey(WPARAM key, LPARAM details)
{
    const bool down = (HIWORD(details) & KF_UP) == 0;
    if (const TWin32Window* capturing = TWin32Window::Of(GetCapture()); capturing && capturing->Kind() == wkPopup) {
        SendKeyToPopup(GetCapture(), key, details, down);
        return true;
    }
    const auto foreground = reinterpret_cast<TWindowHandle>(GetForegroundWindow());
    return Win32KeyHooks().Swallows(static_cast<TVirtualKey>(key), down,
                                    [&](TWindowHandle target) { return target == foreground; });
}

LRESULT CALLBACK KeyboardHookProcedure(int code, WPARAM key, LPARAM details)
{
    bool isTaken = code == HC_ACTION;
    if (isTaken)
        NativeWindowSystem().CallGuarded([&] { isTaken = HookTakesKey(key, details); });
    return isTaken ? KeySwallowed : CallNextHookEx(nullptr, code, key, details);
}

} // namespace

bool IsWin32KeyDown(TVirtualKey key)
{
    return GetKeyState(key) < 0;
}

TShiftState Win32ShiftState()
{
    return {IsWin32KeyDown(VK_SHIFT),   IsWin32KeyDown(VK_CONTROL), IsWin32KeyDown(VK_MENU),
            IsWin32KeyDown(VK_LBUTTON), IsWin32KeyDown(VK_RBUTTON), IsWin32KeyDown(VK_MBUTTON)};
}

TKeyboardHookUse::TKeyboardHookUse()
{
    if (keyboardHookUses++ == 0)
        keyboardHook = SetWindowsHookExW(WH_KEYBOARD, KeyboardHookProcedure, nullptr, GetCurrentThreadId());
}

TKeyboardHookUse::~TKeyboardHookUse()
{
    if (--keyboardHookUses == 0)
        UnhookWindowsHookEx(std::exchange(keyboardHook, nullptr));
}

std::unique_ptr<IKeyHook> InstallWin32KeyHook(TKeyHookHandler handler)
{
    return std::make_unique<TWin32KeyHook>(std::move(handler));
}

} // namespace kestu::platform
