// The mouse and keyboard of a window.
#include "platform/windows/Win32Window.h"

#include <windowsx.h>

namespace kestu::platform {
namespace {

constexpr struct {
    TMouseButton Button;
    UINT Down, DoubleClick, Up;
} ButtonMessages[] = {
    {mbLeft, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
    {mbRight, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP},
    {mbMiddle, WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP},
};

HCURSOR SystemCursor(TCursor cursor)
{
    switch (cursor) {
    case crNone: return nullptr;
    case crIBeam: return LoadCursorW(nullptr, IDC_IBEAM);
    case crHandPoint:
    case crDrag: return LoadCursorW(nullptr, IDC_HAND);
    case crSizeWE: return LoadCursorW(nullptr, IDC_SIZEWE);
    case crSizeNS: return LoadCursorW(nullptr, IDC_SIZENS);
    case crNoDrop: return LoadCursorW(nullptr, IDC_NO);
    case crHourGlass: return LoadCursorW(nullptr, IDC_WAIT);
    default: return LoadCursorW(nullptr, IDC_ARROW);
    }
}

bool IsUnderPointer(HWND window)
{
    POINT pointer{};
    return GetCursorPos(&pointer) && WindowFromPoint(pointer) == window;
}

TMouseEvent MouseEventOf(WPARAM keys, LPARAM pos)
{
    const auto held = [keys](WPARAM mask) { return (keys & mask) != 0; };
    return {{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)},
            {held(MK_SHIFT), held(MK_CONTROL), IsWin32KeyDown(vkMenu), held(MK_LBUTTON), held(MK_RBUTTON),
             held(MK_MBUTTON)}};
}

} // namespace

std::optional<LRESULT> TWin32Window::HandleInputMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto answerIf = [](bool applies, LRESULT answer) { return applies ? std::optional(answer) : std::nullopt; };
    switch (message) {
    case WM_NCHITTEST: return answerIf(Kind() == wkOverlay, HTTRANSPARENT);
    case WM_MOUSEACTIVATE: return answerIf(Kind() == wkOverlay || Kind() == wkPopup, MA_NOACTIVATE);
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT)
            return std::nullopt;
        ::SetCursor(SystemCursor(fCursor));
        return TRUE;
    case WM_MOUSEMOVE:
        WatchForLeave();
        fListener.OnMouseMove(MouseEventOf(wParam, lParam));
        return 0;
    case WM_MOUSELEAVE:
        if (!fHasCapture && !fIsPressed)
            fListener.OnMouseLeave();
        return 0;
    case WM_MOUSEWHEEL: return HandleWheel(wParam, lParam);
    case WM_ACTIVATEAPP:
        if (!wParam && fHasCapture)
            ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != fWindow && ForgetMouse())
            fListener.OnCaptureLost();
        return 0;

    // A host whose frame is a dialog would keep Tab, Enter and the arrows.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: fListener.OnFocusChanged(message == WM_SETFOCUS); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return HandleKeyDown(wParam);
    case WM_KEYUP:
    case WM_SYSKEYUP: fListener.OnKeyUp({static_cast<TVirtualKey>(wParam), Win32ShiftState()}); return std::nullopt;
    case WM_CHAR: HandleCharacter(static_cast<wchar_t>(wParam)); return 0;
    case WM_SYSCHAR: return answerIf(fKeyWasUsed, 0);
    default: return HandleButton(message, wParam, lParam);
    }
}

std::optional<LRESULT> TWin32Window::HandleButton(UINT message, WPARAM keys, LPARAM pos)
{
    const auto* row = std::find_if(std::begin(ButtonMessages), std::end(ButtonMessages), [&](const auto& messages) {
        return message == messages.Down || message == messages.DoubleClick || message == messages.Up;
    });
    if (row == std::end(ButtonMessages))
        return std::nullopt;
    TMouseEvent event = MouseEventOf(keys, pos);
    event.Button = row->Button;
    event.DoubleClick = message == row->DoubleClick;

    const HWND window = fWindow;
    if (message != row->Up) {
        fIsPressed = true;
        ::SetCapture(window);
        Notify(window, [&](IWindowListener& listener) { listener.OnMouseDown(event); });
        return 0;
    }
    fIsPressed = fIsPressed && event.Shift.AnyButton();
    if (!fIsPressed && !fHasCapture)
        ReleaseMouse();
    Notify(window, [&](IWindowListener& listener) { listener.OnMouseUp(event); });
    return 0;
}

std::optional<LRESULT> TWin32Window::HandleWheel(WPARAM wParam, LPARAM screenPos)
{
    // The message comes to the window that has the focus, which need not be the one that the user means.
    TMouseEvent event = MouseEventOf(GET_KEYSTATE_WPARAM(wParam), screenPos);
    const HWND capturing = GetCapture();
    const TWin32Window* target = Of(capturing ? capturing : WindowFromPoint({event.Pos.X, event.Pos.Y}));
    if (!target)
        return std::nullopt;
    event.Pos = event.Pos - target->ScreenOrigin();
    event.WheelDelta = GET_WHEEL_DELTA_WPARAM(wParam);
    target->fListener.OnMouseWheel(event);
    return 0;
}

std::optional<LRESULT> TWin32Window::HandleKeyDown(WPARAM key)
{
    const HWND window = fWindow;
    const bool used = fListener.OnKeyDown({static_cast<TVirtualKey>(key), Win32ShiftState()});
    if (TWin32Window* self = Of(window))
        self->fKeyWasUsed = used;
    return used ? std::optional<LRESULT>(0) : std::nullopt;
}

void TWin32Window::HandleCharacter(wchar_t unit)
{
    constexpr wchar_t Delete = 0x7F;
    if (std::exchange(fKeyWasUsed, false) || unit < L' ' || unit == Delete)
        return;
    fPendingText += unit;
    if (!IS_HIGH_SURROGATE(unit))
        fListener.OnText(Narrow(std::exchange(fPendingText, {})));
}

void TWin32Window::WatchForLeave()
{
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, fWindow, 0};
    TrackMouseEvent(&request);
}

bool TWin32Window::ForgetMouse()
{
    const bool hadMouse = fHasCapture || fIsPressed;
    fHasCapture = fIsPressed = false;
    fKeys.reset();
    return hadMouse;
}

void TWin32Window::ReleaseMouse()
{
    ForgetMouse();
    if (!fWindow || GetCapture() != fWindow)
        return;
    ReleaseCapture();
    if (IsUnderPointer(fWindow))
        WatchForLeave();
    else
        PostMessageW(fWindow, WM_MOUSELEAVE, 0, 0);
}

void TWin32Window::SetFocus()
{
    if (fVisible && (Kind() == wkChild || Kind() == wkTopLevel))
        ::SetFocus(fWindow);
}

void TWin32Window::SetCapture(bool capture)
{
    if (capture && fVisible) {
        fHasCapture = true;
        if (Kind() == wkPopup && !fKeys)
            fKeys.emplace();
        ::SetCursor(SystemCursor(fCursor));
        ::SetCapture(fWindow);
    } else if (fHasCapture && fIsPressed) {
        fHasCapture = false;
        fKeys.reset();
    } else if (fHasCapture) {
        ReleaseMouse();
    }
}

void TWin32Window::SetCursor(TCursor cursor)
{
    if (std::exchange(fCursor, cursor) != cursor && fWindow && (GetCapture() == fWindow || IsUnderPointer(fWindow)))
        ::SetCursor(SystemCursor(cursor));
}

void TWin32Window::StartFileDrag(const std::vector<std::string>& files)
{
    const HWND window = fWindow;
    if (!window)
        return;
    ReleaseMouse();
    RunFileDrag(files);
    Notify(window, [](IWindowListener& listener) { listener.OnFileDragEnd(); });
}

} // namespace kestu::platform
