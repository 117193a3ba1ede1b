#pragma once

#include "platform/windows/Accessible.h"
#include "platform/windows/OleFileDrag.h"
#include "platform/windows/Win32Keyboard.h"

namespace kestu::platform {

/// A window of Windows. Since any handler may destroy it, code that goes on after a call into the listener or into the
/// system keeps the handle, and finds the object again with `Of`.
class TWin32Window final : public IWindow {
public:
    /// Its handle is `NoWindow` when it could not be made.
    TWin32Window(const TWindowOptions& options, IWindowListener& listener);
    ~TWin32Window() override;

    /// Null for a window that is not ours, or is no more.
    static TWin32Window* Of(HWND window);
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    TWindowKind Kind() const { return fOptions.Kind; }

    TWindowHandle Handle() const override { return reinterpret_cast<TWindowHandle>(fWindow); }
    TRect Bounds() const override { return fOptions.Bounds; }
    void SetBounds(const TRect& bounds) override;
    TPoint ScreenOrigin() const override;
    bool Visible() const override { return fVisible; }
    void SetVisible(bool visible) override;
    void SetTitle(std::string_view title) override;
    void Invalidate(const TRect& area) override;
    void Update() override;
    void Blit(const TBitmap& picture, const TRect& area) override;
    void SetFocus() override;
    void SetCapture(bool capture) override;
    void SetCursor(TCursor cursor) override;
    void StartFileDrag(const std::vector<std::string>& files) override;

private:
    /// Calls the window's listener, if the window still exists.
    static void Notify(HWND window, const std::function<void(IWindowListener&)>& call);
    static void DropFiles(HWND window, const std::vector<std::string>& files, TPoint screenPos, TShiftState shift);

    /// These answer nothing for a message that the system is to handle.
    std::optional<LRESULT> HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> HandleInputMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> HandleButton(UINT message, WPARAM keys, LPARAM pos);
    std::optional<LRESULT> HandleWheel(WPARAM wParam, LPARAM screenPos);
    std::optional<LRESULT> HandleKeyDown(WPARAM key);
    void HandleCharacter(wchar_t unit);
    void Paint();
    void FollowFrame();
    LRESULT AnswerScreenReader(WPARAM wParam);

    void WatchForLeave();
    /// Forgets the capture and any press, and answers whether there was one.
    bool ForgetMouse();
    void ReleaseMouse();
    void UnblockOwner();
    /// Lets go of all that belongs to the system's window, which is about to go.
    void Detach();

    IWindowListener& fListener;
    TWindowOptions fOptions;
    HWND fWindow = nullptr;
    HWND fBlockedOwner = nullptr;
    bool fVisible = false;
    TCursor fCursor = crDefault;
    bool fHasCapture = false;
    bool fIsPressed = false;
    bool fKeyWasUsed = false;
    std::wstring fPendingText;
    std::optional<TKeyboardHookUse> fKeys;
    std::optional<TFileDropRegistration> fDrops;
    std::optional<TOleScope> fAccessibleOle;
    TComPtr<IAccessible> fAccessible;
};

} // namespace kestu::platform
