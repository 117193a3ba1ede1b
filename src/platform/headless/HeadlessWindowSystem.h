#pragma once

#include "platform/headless/HeadlessWindow.h"
#include "platform/window/ClickCounter.h"
#include "platform/window/KeyHookList.h"
#include "platform/window/Shell.h"
#include "platform/window/TimerQueue.h"
#include "platform/window/WindowSystem.h"

#include <deque>
#include <map>
#include <set>

namespace kestu::platform {

/// A window of a pretended host.
struct TForeignWindow {
    TWindowHandle Parent = NoWindow;
    std::string ClassName{};
    std::string Caption{};
    /// With its frame: in the parent's client coordinates, or on the screen.
    TRect Bounds{};
    /// The width of the frame on every side.
    int Frame = 0;
};

/// A desktop in memory, whose clock, mouse and keyboard a test drives. It is `WindowSystem()` for as long as it lives.
/// Input goes where a real desktop would send it, and what it invalidates is painted before the call returns.
/// Exceptions from handlers reach the test unless `OnException` is set.
class THeadlessWindowSystem final : public IWindowSystem {
public:
    THeadlessWindowSystem();
    ~THeadlessWindowSystem() override;

    // The scene.
    TRect Screen{0, 0, 1920, 1080};
    bool DisplayPresent = true;
    TWindowHandle Foreground = NoWindow;
    TWindowHandle AddForeignWindow(const TForeignWindow& window);
    /// As a host that destroys its frame before it closes the editor.
    void DestroyForeignWindow(TWindowHandle window);
    /// The visible windows, back to front; the last of them, or null; and any window by its handle, or null.
    std::vector<THeadlessWindow*> VisibleWindows() const;
    THeadlessWindow* TopWindow() const;
    THeadlessWindow* Find(TWindowHandle window) const;
    THeadlessWindow* FocusedWindow() const { return Find(fFocus); }
    THeadlessWindow* CapturingWindow() const { return Find(fCapture); }
    /// The visible windows as they lie over each other, cropped to what they cover.
    TBitmap Screenshot();

    /// Moves the clock on, running each timer at its time.
    void Advance(std::chrono::milliseconds duration);
    /// Queues a step for a nested loop. `RunUntil` takes steps until it is done, and gives up when none is left.
    void WhenModal(std::function<void()> step);

    // The mouse, in screen coordinates (see `THeadlessWindow::ToScreen`).
    void MoveMouse(TPoint pos);
    /// Two presses at one place make a double click, unless the clock moves on by half a second between them.
    void PressButton(TMouseButton button = mbLeft);
    void ReleaseButton(TMouseButton button = mbLeft);
    /// Always a single click, however soon after another.
    void Click(TPoint pos, TMouseButton button = mbLeft);
    void DoubleClick(TPoint pos);
    /// The next press is not the second of a double click.
    void ForgetClicks() { fClicks.Reset(); }
    /// Presses the left button, moves in a few steps, and releases it.
    void Drag(TPoint from, TPoint to);
    /// Positive away from the user.
    void TurnWheel(int notches);
    /// As the system does when another program comes to the front.
    void StealCapture();
    /// As a file manager would.
    void DropFiles(const std::vector<std::string>& files, TPoint pos);
    /// What the latest `StartFileDrag` offered. Releasing the left button drops it on the window under the pointer.
    std::vector<std::string> DraggedFiles;

    // The keyboard. Keys go to the hooks whose target is `Foreground`, then to the capturing pop-up or focused window.
    /// Holds exactly these of Shift, Ctrl and Alt from now on.
    void HoldModifiers(TShiftState modifiers);
    void KeyDown(TVirtualKey key, std::string_view text = {});
    void KeyUp(TVirtualKey key);
    /// Presses and releases the key, with the modifiers held meanwhile.
    void PressKey(TVirtualKey key, TShiftState modifiers = {});
    /// One key stroke for each character.
    void Type(std::string_view text);

    // What other programs would see or do.
    std::vector<std::string> FilesOnClipboard;
    std::vector<TShellRequest> ShellRequests;
    int ShellResult = ShellSuccess;
    /// When set, the system has file dialogs of its own, and this answers for the user.
    std::function<std::string(const TChooserRequest&)> OnChoose;

    bool HasDisplay() override { return DisplayPresent; }
    std::unique_ptr<IWindow> OpenWindow(const TWindowOptions& options, IWindowListener& listener) override;
    std::int64_t Now() override { return fNow; }
    std::unique_ptr<ITimer> StartTimer(std::chrono::milliseconds interval, std::function<void()> handler) override;
    void Pump() override;
    bool RunUntil(const std::function<bool()>& done) override;
    TRect WorkArea(TPoint) override { return Screen; }
    TPoint PointerPos() override { return fPointer; }
    void SetPointerPos(TPoint pos) override { fPointer = pos; }
    TShiftState ShiftState() override { return fShift; }
    bool IsKeyDown(TVirtualKey key) override;
    std::unique_ptr<IKeyHook> InstallKeyHook(TKeyHookHandler handler) override;
    std::string ClipboardText() override { return fClipboardText; }
    void SetClipboardText(std::string_view text) override;
    std::vector<std::string> ClipboardFiles() override { return FilesOnClipboard; }
    void ClearClipboard() override { SetClipboardText({}); }
    TWindowHandle ForegroundWindow() override { return Foreground; }
    TWindowHandle ParentOf(TWindowHandle window) override;
    std::string ClassNameOf(TWindowHandle window) override;
    std::string CaptionOf(TWindowHandle window) override;
    std::optional<TRect> WindowRectOf(TWindowHandle window) override;
    std::optional<TRect> ClientRectOf(TWindowHandle window) override;
    void PlaceWindow(TWindowHandle window, const TRect& bounds, bool afresh) override;
    bool HasChoosers() override { return OnChoose != nullptr; }
    std::string Choose(const TChooserRequest& request) override;
    int RunShell(const TShellRequest& request) override;

private:
    friend class THeadlessWindow;

    /// Calls the window's listener, if the window still exists.
    void Notify(TWindowHandle window, const std::function<void(IWindowListener&)>& call);
    void Guarded(const std::function<void()>& call);
    void SendMouse(void (IWindowListener::*handler)(const TMouseEvent&), TWindowHandle window, TMouseEvent event);
    TWindowHandle WindowAt(TPoint pos) const;
    TWindowHandle MouseWindow() const;
    TWindowHandle KeyWindow() const;
    bool HookSwallows(TVirtualKey key, bool down);
    void MoveFocus(TWindowHandle window);
    void MoveCapture(TWindowHandle window);
    void Withdraw(TWindowHandle window);
    void EndFileDrag();

    IWindowSystem* fReplaced;
    std::int64_t fNow = 0;
    TTimerQueue fTimers;
    TKeyHookList fHooks;
    TClickCounter fClicks;
    std::deque<std::function<void()>> fModalSteps;
    std::vector<THeadlessWindow*> fWindows;
    std::map<TWindowHandle, TForeignWindow> fForeign;
    TWindowHandle fLastHandle = NoWindow;
    TWindowHandle fFocus = NoWindow;
    TWindowHandle fCapture = NoWindow;
    TWindowHandle fPressed = NoWindow;
    TWindowHandle fHovered = NoWindow;
    TWindowHandle fDragSource = NoWindow;
    TPoint fPointer{};
    TShiftState fShift;
    std::set<TVirtualKey> fKeysDown;
    std::string fClipboardText;
};

} // namespace kestu::platform
