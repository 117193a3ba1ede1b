#pragma once

#include "platform/window/Window.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kestu::platform {

/// A running timer. Destroying it stops it, which its own handler may do.
class ITimer {
public:
    virtual ~ITimer() = default;
};

/// Answers true to swallow the key.
using TKeyHookHandler = std::function<bool(TVirtualKey key, bool down)>;

/// Sees keys before any window does, until it is destroyed. It rests while a pop-up has the capture.
class IKeyHook {
public:
    virtual ~IKeyHook() = default;
    /// On Windows the handler gets this thread's keys while the target is the foreground window. On Linux it gets the
    /// keys of the target and of our child windows at or below it. Without a target it gets none.
    virtual void SetTarget(TWindowHandle target) = 0;
};

struct TFileType {
    std::string Name;
    /// Such as "*.wav;*.aif".
    std::string Mask;
};

enum TChooserKind { ckOpenFile, ckSaveFile, ckFolder };

/// What one of the system's own file or folder dialogs is to ask.
struct TChooserRequest {
    TChooserKind Kind = ckOpenFile;
    TWindowHandle Parent = NoWindow;
    std::string Title{};
    std::string InitialDir{};
    std::string FileName{};
    std::string DefaultExt{};
    std::vector<TFileType> FileTypes{};
    /// Counted from 1.
    int FilterIndex = 1;
    /// The dialog of Windows XP in place of the item dialog.
    bool Classic = false;
};

enum TShellAction {
    saOpen,     ///< Opens a file with its program, or a folder in the file manager.
    saOpenWith, ///< Starts `Program` on the file.
    saReveal,   ///< Shows a file in the file manager.
    saBrowse,   ///< Opens a web page.
};

struct TShellRequest {
    TShellAction Action = saOpen;
    std::string Target{};
    std::string Program{};
    TWindowHandle Parent = NoWindow;

    bool operator==(const TShellRequest&) const = default;
};

/// The desktop: its windows, pointer, keyboard, clock, clipboard and shell. Interface thread only. Without a display
/// every operation fails quietly, with an empty answer.
class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;

    virtual bool HasDisplay() = 0;
    /// Null without a display, or when a child's parent does not exist. The listener must outlive the window.
    virtual std::unique_ptr<IWindow> OpenWindow(const TWindowOptions& options, IWindowListener& listener) = 0;

    /// A steady clock in milliseconds; the timers follow it.
    virtual std::int64_t Now() = 0;
    /// Calls the handler every `interval`; missed calls are not made up for.
    [[nodiscard]] virtual std::unique_ptr<ITimer> StartTimer(std::chrono::milliseconds interval,
                                                             std::function<void()> handler) = 0;
    /// Delivers waiting events, due timers and paints, without blocking. Call it from the host's idle calls: on Linux
    /// nothing else does. On Windows the host's message loop has done it already.
    virtual void Pump() = 0;
    /// The nested loop of a modal dialog: delivers events until `done` answers true. Answers false when it had to give
    /// up before that, because the display is gone or the program is quitting.
    virtual bool RunUntil(const std::function<bool()>& done) = 0;

    /// The part of the monitor nearest to the point that windows may use.
    virtual TRect WorkArea(TPoint point) = 0;
    /// The screen's resolution, for reports; nothing is scaled by it.
    virtual int PixelsPerInch() { return 96; }
    /// In screen coordinates.
    virtual TPoint PointerPos() = 0;
    virtual void SetPointerPos(TPoint pos) = 0;
    virtual TShiftState ShiftState() = 0;
    virtual bool IsKeyDown(TVirtualKey key) = 0;
    [[nodiscard]] virtual std::unique_ptr<IKeyHook> InstallKeyHook(TKeyHookHandler handler) = 0;

    /// Lines end in "\n" on every system.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
    virtual std::vector<std::string> ClipboardFiles() = 0;
    virtual void ClearClipboard() = 0;

    // Any window, the host's included.
    virtual TWindowHandle ForegroundWindow() = 0;
    virtual TWindowHandle ParentOf(TWindowHandle window) = 0;
    virtual std::string ClassNameOf(TWindowHandle window) = 0;
    virtual std::string CaptionOf(TWindowHandle window) = 0;
    /// The window with its frame, on the screen.
    virtual std::optional<TRect> WindowRectOf(TWindowHandle window) = 0;
    /// The client area, on the screen.
    virtual std::optional<TRect> ClientRectOf(TWindowHandle window) = 0;
    /// Moves and sizes the window with its frame: in its parent's client coordinates, or on the screen if top-level.
    /// With `afresh` it also comes to the front and none of its old picture is kept.
    virtual void PlaceWindow(TWindowHandle window, const TRect& bounds, bool afresh) = 0;

    /// Whether the system has file and folder dialogs of its own; if not, the caller draws them.
    virtual bool HasChoosers() { return false; }
    /// Runs such a dialog: the chosen path, or empty when the user cancels.
    virtual std::string Choose(const TChooserRequest&) { return {}; }

    /// Answers as the Windows shell does: 32 or less is an error code. See Shell.h for the friendlier forms.
    virtual int RunShell(const TShellRequest& request) = 0;

    /// Gets what a listener, timer or hook throws, since no exception may pass into the system's or the host's loop.
    std::function<void(std::exception_ptr)> OnException;
    /// For the backends: makes the call, and hands what it throws to `OnException`, or else to the debugger.
    void CallGuarded(const std::function<void()>& call) const noexcept;
};

/// The window system in use: the native one, unless another was put in its place.
IWindowSystem& WindowSystem();
/// Puts another in its place (null: the native one again), and answers the replacement before it.
IWindowSystem* ReplaceWindowSystem(IWindowSystem* replacement);
/// Supplied by each system's backend. It touches the display only when first asked to.
IWindowSystem& NativeWindowSystem();

/// A window's text and class name, cut to 99 characters.
std::string GetWindowCaption(TWindowHandle window);
std::string GetWindowClassName(TWindowHandle window);
/// The window `steps` parents above this one; `NoWindow` when there are not so many.
TWindowHandle AncestorOf(TWindowHandle window, int steps);
/// Whether `window` is `ancestor` or lies below it.
bool IsWithinWindow(TWindowHandle window, TWindowHandle ancestor);
bool IsKeyDown(TVirtualKey key);
std::vector<std::string> GetFilesFromClipboard();

} // namespace kestu::platform
