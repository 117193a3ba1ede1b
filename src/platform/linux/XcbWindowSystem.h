#pragma once

#include "platform/window/KeyHookList.h"
#include "platform/window/TimerQueue.h"
#include "platform/window/WindowSystem.h"

#include <mutex>

namespace kestu::platform {

class TXcbDesktop;

/// The window system of Linux. It connects when it is first needed, and again after the server has gone.
class TXcbWindowSystem final : public IWindowSystem {
public:
    /// An empty name stands for DISPLAY.
    explicit TXcbWindowSystem(std::string displayName = {}) : fDisplayName(std::move(displayName)) {}

    bool HasDisplay() override { return Desktop() != nullptr; }
    std::unique_ptr<IWindow> OpenWindow(const TWindowOptions& options, IWindowListener& listener) override;
    std::int64_t Now() override;
    std::unique_ptr<ITimer> StartTimer(std::chrono::milliseconds interval, std::function<void()> handler) override;
    void Pump() override;
    bool RunUntil(const std::function<bool()>& done) override;
    TRect WorkArea(TPoint point) override;
    int PixelsPerInch() override;
    TPoint PointerPos() override;
    void SetPointerPos(TPoint pos) override;
    TShiftState ShiftState() override;
    bool IsKeyDown(TVirtualKey key) override;
    std::unique_ptr<IKeyHook> InstallKeyHook(TKeyHookHandler handler) override;
    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;
    std::vector<std::string> ClipboardFiles() override;
    void ClearClipboard() override;
    TWindowHandle ForegroundWindow() override;
    TWindowHandle ParentOf(TWindowHandle window) override;
    std::string ClassNameOf(TWindowHandle window) override;
    std::string CaptionOf(TWindowHandle window) override;
    std::optional<TRect> WindowRectOf(TWindowHandle window) override { return ClientRectOf(window); }
    std::optional<TRect> ClientRectOf(TWindowHandle window) override;
    void PlaceWindow(TWindowHandle window, const TRect& bounds, bool afresh) override;
    int RunShell(const TShellRequest& request) override;

private:
    /// Null without a display.
    std::shared_ptr<TXcbDesktop> Desktop();
    std::string ReadClipboard(const std::string& type);

    std::string fDisplayName;
    TTimerQueue fTimers;
    TKeyHookList fHooks;
    /// Guards the pointer, which any thread may ask for: the connection is made on the first thread that needs it.
    std::mutex fDesktopLock;
    std::shared_ptr<TXcbDesktop> fDesktop;
};

} // namespace kestu::platform
