#include "platform/windows/Clipboard.h"
#include "platform/windows/Gdi.h"
#include "platform/windows/ShellServices.h"
#include "platform/windows/Win32Window.h"

#include <chrono>

namespace kestu::platform {
namespace {

/// A nested loop looks up at least this often, since what it waits for need not come with a message.
constexpr DWORD LongestMessageWait = 15;
constexpr int LongestWindowText = 256;

HWND HwndOf(TWindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}

/// A timer of the thread, which the host's message loop runs. The running timers form a chain that needs no
/// destruction, so that one may end at any point of the module's unloading.
class TWin32Timer final : public ITimer {
public:
    TWin32Timer(std::chrono::milliseconds interval, std::function<void()> handler)
        : fHandler(std::make_shared<std::function<void()>>(std::move(handler))),
          fId(SetTimer(nullptr, 0, static_cast<UINT>(std::max<std::int64_t>(interval.count(), 1)), Procedure)),
          fNext(std::exchange(First, this))
    {}
    TWin32Timer(const TWin32Timer&) = delete;
    TWin32Timer& operator=(const TWin32Timer&) = delete;

    ~TWin32Timer() override
    {
        KillTimer(nullptr, fId);
        TWin32Timer** link = &First;
        while (*link != this)
            link = &(*link)->fNext;
        *link = fNext;
    }

private:
    static void CALLBACK Procedure(HWND, UINT, UINT_PTR id, DWORD)
    {
        const TWin32Timer* timer = First;
        while (timer && timer->fId != id)
            timer = timer->fNext;
        if (const auto handler = timer ? timer->fHandler : nullptr) // It may destroy its timer.
            NativeWindowSystem().CallGuarded(*handler);
    }

    static inline TWin32Timer* First = nullptr;

    std::shared_ptr<std::function<void()>> fHandler;
    UINT_PTR fId;
    TWin32Timer* fNext;
};

class TWin32WindowSystem final : public IWindowSystem {
public:
    bool HasDisplay() override
    {
        // Wine without a display makes windows that only messages can reach, and no others.
        const HWND trial = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        return trial && DestroyWindow(trial);
    }

    std::unique_ptr<IWindow> OpenWindow(const TWindowOptions& options, IWindowListener& listener) override
    {
        auto window = std::make_unique<TWin32Window>(options, listener);
        return window->Handle() != NoWindow ? std::move(window) : nullptr;
    }

    std::int64_t Now() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    std::unique_ptr<ITimer> StartTimer(std::chrono::milliseconds interval, std::function<void()> handler) override
    {
        return std::make_unique<TWin32Timer>(interval, std::move(handler));
    }

    void Pump() override {}

    bool RunUntil(const std::function<bool()>& done) override
    {
        while (!done()) {
            MSG message;
            if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, LongestMessageWait, QS_ALLINPUT);
            } else if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam)); // For the host's own loop.
                return false;
            } else {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        return true;
    }

    TRect WorkArea(TPoint point) override
    {
        MONITORINFO monitor{sizeof monitor};
        GetMonitorInfoW(MonitorFromPoint({point.X, point.Y}, MONITOR_DEFAULTTONEAREST), &monitor);
        return FromNative(monitor.rcWork);
    }

    int PixelsPerInch() override
    {
        const TGdiOwned<HDC> screen(CreateCompatibleDC(nullptr));
        return GetDeviceCaps(screen.get(), LOGPIXELSY);
    }

    TPoint PointerPos() override
    {
        POINT pos{};
        GetCursorPos(&pos);
        return {pos.x, pos.y};
    }

    void SetPointerPos(TPoint pos) override { SetCursorPos(pos.X, pos.Y); }
    TShiftState ShiftState() override { return Win32ShiftState(); }
    bool IsKeyDown(TVirtualKey key) override { return IsWin32KeyDown(key); }

    std::unique_ptr<IKeyHook> InstallKeyHook(TKeyHookHandler handler) override
    {
        return InstallWin32KeyHook(std::move(handler));
    }

    std::string ClipboardText() override { return ReadClipboardText(); }
    void SetClipboardText(std::string_view text) override { WriteClipboardText(text); }
    std::vector<std::string> ClipboardFiles() override { return ReadClipboardFiles(); }
    void ClearClipboard() override { WriteClipboardText({}); }

    TWindowHandle ForegroundWindow() override { return reinterpret_cast<TWindowHandle>(GetForegroundWindow()); }

    TWindowHandle ParentOf(TWindowHandle window) override
    {
        return reinterpret_cast<TWindowHandle>(GetParent(HwndOf(window)));
    }

    std::string ClassNameOf(TWindowHandle window) override
    {
        wchar_t name[LongestWindowText]{};
        GetClassNameW(HwndOf(window), name, LongestWindowText);
        return Narrow(name);
    }

    std::string CaptionOf(TWindowHandle window) override
    {
        wchar_t caption[LongestWindowText]{};
        GetWindowTextW(HwndOf(window), caption, LongestWindowText);
        return Narrow(caption);
    }

    std::optional<TRect> WindowRectOf(TWindowHandle window) override
    {
        RECT frame{};
        return GetWindowRect(HwndOf(window), &frame) ? std::optional(FromNative(frame)) : std::nullopt;
    }

    std::optional<TRect> ClientRectOf(TWindowHandle window) override
    {
        RECT client{};
        POINT origin{};
        if (!GetClientRect(HwndOf(window), &client) || !ClientToScreen(HwndOf(window), &origin))
            return std::nullopt;
        return FromNative(client).Moved(origin.x, origin.y);
    }

    void PlaceWindow(TWindowHandle window, const TRect& bounds, bool afresh) override
    {
        SetWindowPos(HwndOf(window), HWND_TOP, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                     afresh ? SWP_NOCOPYBITS : SWP_NOZORDER | SWP_NOACTIVATE);
    }

    bool HasChoosers() override { return true; }
    std::string Choose(const TChooserRequest& request) override { return RunSystemChooser(request); }
    int RunShell(const TShellRequest& request) override { return ExecuteInShell(request); }
};

} // namespace

IWindowSystem& NativeWindowSystem()
{
    static TWin32WindowSystem system;
    return system;
}

} // namespace kestu::platform
