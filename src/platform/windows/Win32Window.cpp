#include "platform/windows/Win32Window.h"

#include "platform/window/DirtyRegion.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/Gdi.h"

#include <stdexcept>

namespace kestu::platform {
namespace {

constexpr const wchar_t* WindowClassName = L"Kestu";

/// The class belongs to this module, so that several copies of it can live in one host, and goes when it unloads.
class TWindowClass {
public:
    TWindowClass()
    {
        WNDCLASSW description{};
        description.style = CS_DBLCLKS;
        description.lpfnWndProc = TWin32Window::Procedure;
        description.hInstance = ThisModule();
        description.lpszClassName = WindowClassName;
        if (!RegisterClassW(&description) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            throw std::runtime_error("Window class not able to be registered. " + std::to_string(GetLastError()));
    }
    TWindowClass(const TWindowClass&) = delete;
    TWindowClass& operator=(const TWindowClass&) = delete;
    ~TWindowClass() { UnregisterClassW(WindowClassName, ThisModule()); }
};

struct TWindowStyle {
    DWORD Plain;
    DWORD Extended;
};

TWindowStyle StyleFor(const TWindowOptions& options)
{
    if (options.Kind == wkChild)
        return {WS_CHILD | WS_CLIPSIBLINGS, 0};
    if (options.Kind != wkTopLevel)
        return {WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE};
    const DWORD sizing = options.Resizable ? WS_THICKFRAME | WS_MAXIMIZEBOX : 0;
    const DWORD layer = options.StayOnTop ? WS_EX_TOPMOST : 0;
    return {WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | sizing, WS_EX_DLGMODALFRAME | layer};
}

TRect FrameFor(const TWindowOptions& options)
{
    const TWindowStyle style = StyleFor(options);
    RECT frame = ToNative(options.Bounds);
    AdjustWindowRectEx(&frame, style.Plain, FALSE, style.Extended);
    return FromNative(frame);
}

/// Takes the window's invalid areas, and leaves it valid.
std::vector<TRect> TakeInvalidAreas(HWND window)
{
    const TGdiOwned<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    GetUpdateRgn(window, region.get(), FALSE);
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);

    constexpr DWORD MostAreas = 32;
    struct {
        RGNDATAHEADER Header;
        RECT Areas[MostAreas];
    } data{};
    TDirtyRegion areas;
    if (GetRegionData(region.get(), sizeof data, reinterpret_cast<RGNDATA*>(&data)) == 0)
        areas.Add(FromNative(paint.rcPaint));
    for (DWORD i = 0; i < std::min(data.Header.nCount, MostAreas); ++i)
        areas.Add(FromNative(data.Areas[i]));
    return areas.Take();
}

} // namespace

TWin32Window::TWin32Window(const TWindowOptions& options, IWindowListener& listener)
    : fListener(listener), fOptions(options)
{
    static const TWindowClass windowClass;
    const auto parent = reinterpret_cast<HWND>(options.Parent);
    const TWindowStyle style = StyleFor(options);
    const TRect frame = FrameFor(options);
    fWindow = CreateWindowExW(style.Extended, WindowClassName, Widen(options.Title).c_str(), style.Plain, frame.Left,
                              frame.Top, frame.Width(), frame.Height(),
                              options.Kind == wkChild ? parent : GetAncestor(parent, GA_ROOT), nullptr, ThisModule(),
                              nullptr);
    if (!fWindow)
        return;
    if (options.AcceptsFiles)
        fDrops.emplace(fWindow, std::bind_front(DropFiles, fWindow));
    SetWindowLongPtrW(fWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TWin32Window::~TWin32Window()
{
    if (const HWND window = fWindow) {
        Detach();
        DestroyWindow(window);
    }
}

void TWin32Window::Detach()
{
    SetWindowLongPtrW(fWindow, GWLP_USERDATA, 0);
    ReleaseMouse();
    UnblockOwner();
    if (fAccessible)
        CoDisconnectObject(fAccessible.Get(), 0);
    fAccessible = TComPtr<IAccessible>();
    fAccessibleOle.reset();
    fDrops.reset();
    fWindow = nullptr;
    fVisible = false;
}

TWin32Window* TWin32Window::Of(HWND window)
{
    // Windows loads a module at the same address in every process, so an editor in another would pass for ours.
    DWORD process = 0;
    if (!GetWindowThreadProcessId(window, &process) || process != GetCurrentProcessId())
        return nullptr;
    // Another procedure may have been put in front of ours, but the class keeps its own.
    if (GetClassLongPtrW(window, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&Procedure))
        return nullptr;
    return reinterpret_cast<TWin32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void TWin32Window::Notify(HWND window, const std::function<void(IWindowListener&)>& call)
{
    if (const TWin32Window* found = Of(window))
        NativeWindowSystem().CallGuarded([&] { call(found->fListener); });
}

void TWin32Window::DropFiles(HWND window, const std::vector<std::string>& files, TPoint screenPos, TShiftState shift)
{
    Notify(window, [&](IWindowListener& listener) {
        listener.OnFilesDropped(files, screenPos - Of(window)->ScreenOrigin(), shift);
    });
}

LRESULT CALLBACK TWin32Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TWin32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    std::optional<LRESULT> answer = 0; // A message whose handler throws counts as handled.
    NativeWindowSystem().CallGuarded([&] { answer = self->HandleWindowMessage(message, wParam, lParam); });
    return answer ? *answer : DefWindowProcW(window, message, wParam, lParam);
}

std::optional<LRESULT> TWin32Window::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(); return 0;
    case WM_MOVE:
    case WM_SIZE: FollowFrame(); return 0;
    case WM_CLOSE: fListener.OnCloseRequest(); return 0;
    case WM_DESTROY:
        Detach();
        fListener.OnDestroyed();
        return 0;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) != OBJID_CLIENT)
            return std::nullopt;
        return AnswerScreenReader(wParam);
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        const auto files = FilesOfDrop(drop);
        POINT pos{};
        DragQueryPoint(drop, &pos);
        DragFinish(drop);
        fListener.OnFilesDropped(files, {pos.x, pos.y}, Win32ShiftState());
        return 0;
    }
    default: return HandleInputMessage(message, wParam, lParam);
    }
}

void TWin32Window::Paint()
{
    const HWND window = fWindow;
    for (const TRect& area : TakeInvalidAreas(window))
        Notify(window, [&](IWindowListener& listener) { listener.OnPaint(area); });
}

void TWin32Window::FollowFrame()
{
    const auto now = NativeWindowSystem().ClientRectOf(Handle());
    if (Kind() != wkTopLevel || !now || IsIconic(fWindow))
        return;
    const TRect old = std::exchange(fOptions.Bounds, *now);
    if (old.Width() == now->Width() && old.Height() == now->Height())
        return;
    InvalidateRect(fWindow, nullptr, FALSE);
    fListener.OnResize(now->Width(), now->Height());
}

LRESULT TWin32Window::AnswerScreenReader(WPARAM wParam)
{
    if (!fAccessible) {
        fAccessibleOle.emplace();
        fAccessible = MakeAccessible(fWindow, [window = fWindow] {
            std::vector<TAccessibleItem> items;
            Notify(window, [&](IWindowListener& listener) { items = listener.AccessibleItems(); });
            return items;
        });
    }
    return LresultFromObject(__uuidof(IAccessible), wParam, fAccessible.Get());
}

void TWin32Window::SetBounds(const TRect& bounds)
{
    const TRect old = std::exchange(fOptions.Bounds, bounds);
    if (!fWindow)
        return;
    const bool isResized = old.Width() != bounds.Width() || old.Height() != bounds.Height();
    const TRect frame = FrameFor(fOptions);
    SetWindowPos(fWindow, nullptr, frame.Left, frame.Top, frame.Width(), frame.Height(),
                 SWP_NOACTIVATE | SWP_NOZORDER | (isResized ? SWP_NOCOPYBITS : 0));
}

TPoint TWin32Window::ScreenOrigin() const
{
    return NativeWindowSystem().ClientRectOf(Handle()).value_or(fOptions.Bounds).TopLeft();
}

void TWin32Window::SetVisible(bool visible)
{
    if (!fWindow || std::exchange(fVisible, visible) == visible)
        return;
    const HWND window = fWindow;
    if (!visible) {
        ReleaseMouse();
        UnblockOwner(); // First, or another program's window would come to the front.
        ShowWindow(window, SW_HIDE);
        return;
    }
    if (const HWND owner = GetWindow(window, GW_OWNER); fOptions.Modal && owner && IsWindowEnabled(owner))
        EnableWindow(fBlockedOwner = owner, FALSE);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW |
                     (Kind() == wkTopLevel ? 0 : SWP_NOACTIVATE | SWP_NOOWNERZORDER));
}

void TWin32Window::UnblockOwner()
{
    if (const HWND owner = std::exchange(fBlockedOwner, nullptr))
        EnableWindow(owner, TRUE);
}

void TWin32Window::SetTitle(std::string_view title)
{
    SetWindowTextW(fWindow, Widen(title).c_str());
}

void TWin32Window::Invalidate(const TRect& area)
{
    const RECT native = ToNative(area);
    if (fWindow && !area.IsEmpty())
        InvalidateRect(fWindow, &native, FALSE);
}

void TWin32Window::Update()
{
    if (fWindow)
        UpdateWindow(fWindow);
}

void TWin32Window::Blit(const TBitmap& picture, const TRect& area)
{
    const TRect shown = area.Intersection(picture.Bounds());
    const HDC context = fVisible && !shown.IsEmpty() ? GetDC(fWindow) : nullptr;
    if (!context)
        return;
    // Only the rows that are shown are described: drivers disagree on where a part of a top-down picture starts.
    const BITMAPINFO rows = BitmapInfoFor(picture.Width(), shown.Height());
    const auto height = static_cast<UINT>(shown.Height());
    SetDIBitsToDevice(context, shown.Left, shown.Top, static_cast<DWORD>(shown.Width()), height, shown.Left, 0, 0,
                      height, picture.Row(shown.Top).data(), &rows, DIB_RGB_COLORS);
    ReleaseDC(fWindow, context);
}

} // namespace kestu::platform
