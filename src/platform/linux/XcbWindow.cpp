/*
 * Creates a window on the X server, describes it to the window manager, and moves, paints and
 * focuses it. The window registers with the shared desktop under its id, and most calls to the
 * listener go through the desktop by that id. Invalidate gathers areas, Update hands each to
 * OnPaint, and Blit sends the pixels. SetBounds changes fOptions.Bounds ahead of the server, while
 * Configured corrects them for a top-level window from what the server says. An fId of XCB_NONE
 * marks an object with no X window behind it.
 */
#include "platform/linux/XcbWindow.h"

#include "platform/linux/XcbDesktop.h"

namespace kestu::platform {
namespace {

constexpr std::uint32_t OwnWindowEvents = XcbMouseEvents | XcbKeyEvents | XCB_EVENT_MASK_EXPOSURE |
                                          XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;

/// Well within the shortest limit that a server may put on a request.
constexpr int MaxPixelsPerRequest = 60000;

const char* WindowTypeOf(TWindowKind kind)
{
    switch (kind) {
    case wkPopup: return "_NET_WM_WINDOW_TYPE_POPUP_MENU";
    case wkOverlay: return "_NET_WM_WINDOW_TYPE_TOOLTIP";
    default: return "_NET_WM_WINDOW_TYPE_DIALOG";
    }
}

} // namespace

void ConfigureXcbWindow(TXcbConnection& connection, xcb_window_t window, const TRect& bounds, bool move, bool raise)
{
    xcb_configure_window_value_list_t values{};
    values.x = bounds.Left;
    values.y = bounds.Top;
    // X rejects a width or height of zero, so an empty rectangle becomes one pixel.
    values.width = static_cast<std::uint32_t>(std::max(bounds.Width(), 1));
    values.height = static_cast<std::uint32_t>(std::max(bounds.Height(), 1));
    values.stack_mode = XCB_STACK_MODE_ABOVE;
    // Only the values whose bits are set here are sent; otherwise the place and the stacking stay
    // as they are.
    const int mask = XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT |
                     (move ? XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y : 0) |
                     (raise ? XCB_CONFIG_WINDOW_STACK_MODE : 0);
    xcb_configure_window_aux(connection.Get(), window, static_cast<std::uint16_t>(mask), &values);
    connection.Sync(); // The host may look at the window next, through its own connection.
}

TXcbWindow::TXcbWindow(std::shared_ptr<TXcbDesktop> desktop, const TWindowOptions& options, IWindowListener& listener)
    : fDesktop(std::move(desktop)), fConnection(fDesktop->Connection), fListener(listener), fOptions(options)
{
    // Only a child is made inside the parent. For the other kinds the parent is merely the window
    // they belong to, named later in WM_TRANSIENT_FOR.
    const bool isChild = options.Kind == wkChild;
    fId = fConnection.MakeWindow(isChild ? static_cast<xcb_window_t>(options.Parent) : fConnection.Root(),
                                 options.Bounds, options.Kind == wkPopup || options.Kind == wkOverlay, OwnWindowEvents);
    // The desktop never learns of a window that failed, and the destructor skips it by the same
    // test.
    if (fId == XCB_NONE)
        return;
    using namespace std::string_view_literals;
    // The property needs both zeros. The suffix keeps all 12 bytes, where a plain C string would
    // end at the first zero.
    fConnection.SetText(fId, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, "Kestu\0Kestu\0"sv);
    if (options.AcceptsFiles)
        fConnection.SetWords(fId, fConnection.Atom("XdndAware"), XCB_ATOM_ATOM, {XdndVersion});
    if (!isChild)
        DescribeToWindowManager();
    SetTitle(options.Title);
    fDesktop->Add(*this);
}

TXcbWindow::~TXcbWindow()
{
    if (fId == XCB_NONE)
        return;
    // The desktop was given this very object, so it has to let go of it before the object is gone.
    fDesktop->Remove(fId);
    xcb_destroy_window(fConnection.Get(), fId);
    fConnection.Sync();
}

void TXcbWindow::DescribeToWindowManager()
{
    const auto parent = static_cast<xcb_window_t>(fOptions.Parent);
    // The parent may lie deep inside another program's frame, but window managers deal with
    // top-level windows.
    if (parent != XCB_NONE)
        fConnection.SetWords(fId, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, {fConnection.TopLevelOf(parent)});
    // A top-level window without a parent gets no type and counts as a normal one; with a parent
    // it is a dialog.
    if (parent != XCB_NONE || fOptions.Kind != wkTopLevel)
        fConnection.SetWords(fId, fConnection.Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                             {fConnection.Atom(WindowTypeOf(fOptions.Kind))});
    if (fOptions.Kind != wkTopLevel)
        return;

    std::vector<xcb_atom_t> states;
    if (fOptions.Modal)
        states.push_back(fConnection.Atom("_NET_WM_STATE_MODAL"));
    if (fOptions.StayOnTop)
        states.push_back(fConnection.Atom("_NET_WM_STATE_ABOVE"));
    fConnection.SetWords(fId, fConnection.Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, states);
    // Without this protocol a window manager closes the window by cutting the program's
    // connection.
    fConnection.SetWords(fId, fConnection.Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, {fConnection.Atom("WM_DELETE_WINDOW")});
    SetSizeHints();
}

void TXcbWindow::SetSizeHints()
{
    enum : std::uint32_t { UserPosition = 1, MinSize = 16, MaxSize = 32, Gravity = 512 };
    // Places in the 18 words of WM_SIZE_HINTS; those not named here stay zero.
    enum { FlagsAt, MinWidthAt = 5, MinHeightAt, MaxWidthAt, MaxHeightAt, GravityAt = 17, HintCount };

    std::vector<std::uint32_t> hints(HintCount);
    // A fixed window has the flags 1 + 512 + 16 + 32 = 561, and its equal limits hold it to one
    // size. A resizable one has 513, and the limits below are ignored.
    hints[FlagsAt] = UserPosition | Gravity | (fOptions.Resizable ? 0 : MinSize | MaxSize);
    hints[MinWidthAt] = hints[MaxWidthAt] = static_cast<std::uint32_t>(fOptions.Bounds.Width());
    hints[MinHeightAt] = hints[MaxHeightAt] = static_cast<std::uint32_t>(fOptions.Bounds.Height());
    hints[GravityAt] = XCB_GRAVITY_STATIC; // Positions are those of the client area, not of the frame.
    fConnection.SetWords(fId, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints);
}

// X refuses the focus to a window that is not viewable yet, so a top-level window takes it here.
void TXcbWindow::Mapped()
{
    if (fOptions.Kind == wkTopLevel)
        SetFocus();
}

void TXcbWindow::Configured()
{
    // The event itself may tell of a size that `SetBounds` has changed since.
    const auto now = fOptions.Kind == wkTopLevel ? fConnection.ScreenRectOf(fId) : std::nullopt;
    if (!now)
        return;
    // SetBounds stores its size at once, so the event that it causes finds the area unchanged and
    // the listener hears nothing. A size set from elsewhere, such as by dragging the frame, gets
    // through; a mere move only updates the bounds.
    const TRect oldArea = ClientArea();
    fOptions.Bounds = *now;
    if (ClientArea() == oldArea)
        return;
    Invalidate(ClientArea());
    fDesktop->Notify(fId, [&](IWindowListener& listener) { listener.OnResize(now->Width(), now->Height()); });
}

void TXcbWindow::FocusChanged(bool focused)
{
    if (std::exchange(fHasFocus, focused) != focused)
        fDesktop->Notify(fId, [=](IWindowListener& listener) { listener.OnFocusChanged(focused); });
}

void TXcbWindow::Destroyed()
{
    // The id is cleared so that the destructor does not destroy the window a second time, and
    // later calls find nothing to act on. Since the desktop no longer has the window, the listener
    // is called directly.
    fDesktop->Remove(std::exchange(fId, XCB_NONE));
    fVisible = false;
    fDesktop->System.CallGuarded([&listener = fListener] { listener.OnDestroyed(); });
}

TRect TXcbWindow::Bounds() const
{
    return fOptions.Bounds;
}

void TXcbWindow::SetBounds(const TRect& bounds)
{
    // The bounds are kept even when there is no X window.
    const TRect old = std::exchange(fOptions.Bounds, bounds);
    if (fId == XCB_NONE || old == bounds)
        return;
    // The hints go first: a fixed window's old limits would make the window manager hold it to its
    // old size.
    if (fOptions.Kind == wkTopLevel)
        SetSizeHints();
    ConfigureXcbWindow(fConnection, fId, bounds, old.TopLeft() != bounds.TopLeft(), false);
    if (old.Width() != bounds.Width() || old.Height() != bounds.Height())
        Invalidate(ClientArea());
}

TPoint TXcbWindow::ScreenOrigin() const
{
    // A child's bounds are relative to its parent, so the server has to be asked where it is on
    // the screen.
    if (fOptions.Kind != wkChild)
        return fOptions.Bounds.TopLeft();
    return fConnection.ScreenRectOf(fId).value_or(fOptions.Bounds).TopLeft();
}

void TXcbWindow::SetVisible(bool visible)
{
    if (fId == XCB_NONE || visible == fVisible)
        return;
    // Set before Invalidate, which ignores a hidden window.
    fVisible = visible;
    if (visible) {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(fConnection.Get(), fId, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_map_window(fConnection.Get(), fId);
        Invalidate(ClientArea());
    } else {
        fDesktop->Input.Withdraw(fId);
        xcb_unmap_window(fConnection.Get(), fId);
    }
    fConnection.Sync();
}

void TXcbWindow::SetTitle(std::string_view title)
{
    for (const xcb_atom_t property : {xcb_atom_t{XCB_ATOM_WM_NAME}, fConnection.Atom("_NET_WM_NAME")})
        fConnection.SetText(fId, property, fConnection.Atom("UTF8_STRING"), title);
    fConnection.Flush();
}

void TXcbWindow::Invalidate(const TRect& area)
{
    // What is dropped while hidden is not lost, because SetVisible invalidates the whole area on
    // showing.
    if (fVisible)
        fDirty.Add(area.Intersection(ClientArea()));
}

void TXcbWindow::Update()
{
    // OnPaint may destroy this window, so the loop works with copies and touches no member after
    // the first call.
    const auto desktop = fDesktop;
    const xcb_window_t id = fId;
    for (const TRect& area : fDirty.Take())
        desktop->Notify(id, [&](IWindowListener& listener) { listener.OnPaint(area); });
}

void TXcbWindow::Blit(const TBitmap& picture, const TRect& area)
{
    const TRect shown = area.Intersection(picture.Bounds()).Intersection(ClientArea());
    if (!fVisible || shown.IsEmpty())
        return;
    // At 800 pixels wide this is 75 rows, so 600 rows take 8 requests. A row is never split,
    // however wide.
    const int rowsPerRequest = std::max(MaxPixelsPerRequest / shown.Width(), 1);
    TBitmap band;
    for (int top = shown.Top; top < shown.Bottom; top += rowsPerRequest) {
        band.SetSize(shown.Width(), std::min(rowsPerRequest, shown.Bottom - top));
        // The request wants rows packed to the width shown, while the picture may be wider; the
        // band closes the gaps.
        band.CopyOpaque(picture, band.Bounds().Moved(shown.Left, top), {});
        xcb_put_image(fConnection.Get(), XCB_IMAGE_FORMAT_Z_PIXMAP, fId, fConnection.GraphicsContext(),
                      static_cast<std::uint16_t>(band.Width()), static_cast<std::uint16_t>(band.Height()),
                      static_cast<std::int16_t>(shown.Left), static_cast<std::int16_t>(top), 0, TXcbConnection::Depth,
                      static_cast<std::uint32_t>(band.Pixels().size_bytes()),
                      reinterpret_cast<const std::uint8_t*>(band.Pixels().data()));
    }
    fConnection.Flush();
}

void TXcbWindow::SetFocus()
{
    if (!fVisible || fOptions.Kind == wkPopup || fOptions.Kind == wkOverlay)
        return;
    xcb_set_input_focus(fConnection.Get(), XCB_INPUT_FOCUS_PARENT, fId, XCB_CURRENT_TIME);
    fConnection.Sync();
}

void TXcbWindow::SetCapture(bool capture)
{
    // A hidden window cannot get the capture; its wish for one ends as a release.
    if (capture && fVisible)
        fDesktop->Input.Capture(fId);
    else
        fDesktop->Input.Release(fId);
}

void TXcbWindow::SetCursor(TCursor cursor)
{
    if (fId == XCB_NONE || std::exchange(fCursor, cursor) == cursor)
        return;
    const xcb_cursor_t native = fDesktop->Input.CursorOf(cursor);
    xcb_change_window_attributes(fConnection.Get(), fId, XCB_CW_CURSOR, &native);
    fConnection.Flush();
}

void TXcbWindow::StartFileDrag(const std::vector<std::string>& files)
{
    if (fId != XCB_NONE)
        fDesktop->DragSource.Start(fId, files);
}

} // namespace kestu::platform
