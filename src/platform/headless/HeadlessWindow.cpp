/*
 * Keeps one window of the in-memory desktop: its bounds, pixels, dirty areas and place in the
 * system's list. Invalidate collects areas, Update asks the listener to paint them, and Blit
 * brings the picture into the pixels that tests and screenshots read. Focus, capture and file
 * drags are kept by the system under the window's handle.
 */
#include "platform/headless/HeadlessWindow.h"

#include "platform/headless/HeadlessWindowSystem.h"

namespace kestu::platform {

THeadlessWindow::THeadlessWindow(THeadlessWindowSystem& system, const TWindowOptions& options,
                                 IWindowListener& listener)
    : fSystem(&system), fListener(listener), fOptions(options), fHandle(++system.fLastHandle),
      fPixels(options.Bounds.Width(), options.Bounds.Height())
{
    system.fWindows.push_back(this);
}

THeadlessWindow::~THeadlessWindow()
{
    Detach();
}

void THeadlessWindow::Detach()
{
    if (!fSystem)
        return;
    std::erase(fSystem->fWindows, this);
    fSystem->Withdraw(fHandle);
    fSystem = nullptr;
    fHandle = NoWindow;
    // A visible window thus has a system, which Update, SetFocus and SetCapture rely on where they
    // use `fSystem` unchecked.
    fVisible = false;
}

TRect THeadlessWindow::ClientArea() const
{
    return {0, 0, fOptions.Bounds.Width(), fOptions.Bounds.Height()};
}

TPoint THeadlessWindow::ScreenOrigin() const
{
    // A child's bounds count from its parent's client area: at (10, 20) in one that starts at
    // (100, 50), it stands at (110, 70).
    const auto parent = fSystem && fOptions.Kind == wkChild ? fSystem->ClientRectOf(fOptions.Parent) : std::nullopt;
    return fOptions.Bounds.TopLeft() + parent.value_or(TRect{}).TopLeft();
}

TPoint THeadlessWindow::ToScreen(TPoint client) const
{
    return client + ScreenOrigin();
}

const TBitmap& THeadlessWindow::Pixels()
{
    Update();
    return fPixels;
}

void THeadlessWindow::RequestClose()
{
    if (fSystem)
        fSystem->Notify(fHandle, [](IWindowListener& listener) { listener.OnCloseRequest(); });
}

void THeadlessWindow::Resize(int width, int height)
{
    SetBounds(TRect::FromSize(fOptions.Bounds.Left, fOptions.Bounds.Top, width, height));
    if (fSystem)
        fSystem->Notify(fHandle, [=](IWindowListener& listener) { listener.OnResize(width, height); });
}

void THeadlessWindow::SetBounds(const TRect& bounds)
{
    const TRect oldArea = ClientArea();
    fOptions.Bounds = bounds;
    // A mere move keeps pixels and dirty areas, as the client area starts at (0, 0). A new size
    // drops the old areas, which may lie outside it.
    if (ClientArea() != oldArea) {
        fPixels.SetSize(bounds.Width(), bounds.Height());
        fDirty = {};
        Invalidate(ClientArea());
    }
}

void THeadlessWindow::SetVisible(bool visible)
{
    if (!fSystem || visible == fVisible)
        return;
    fVisible = visible;
    if (!visible) {
        fSystem->Withdraw(fHandle);
        return;
    }
    // Showing brings the window to the front, which is the end of the list.
    std::erase(fSystem->fWindows, this);
    fSystem->fWindows.push_back(this);
    Invalidate(ClientArea());
    if (fOptions.Kind == wkTopLevel)
        SetFocus();
}

void THeadlessWindow::Invalidate(const TRect& area)
{
    if (fVisible)
        fDirty.Add(area.Intersection(ClientArea()));
}

void THeadlessWindow::Update()
{
    if (!fVisible)
        return;
    // A paint handler may destroy this window, so the calls use locals, and Notify finds nobody
    // under a handle that is gone.
    THeadlessWindowSystem& system = *fSystem;
    const TWindowHandle handle = fHandle;
    for (const TRect& area : fDirty.Take())
        system.Notify(handle, [&](IWindowListener& listener) { listener.OnPaint(area); });
}

void THeadlessWindow::Blit(const TBitmap& picture, const TRect& area)
{
    fPixels.CopyOpaque(picture, area, area.TopLeft());
    Blits.push_back(area);
}

void THeadlessWindow::SetFocus()
{
    if (fVisible && (fOptions.Kind == wkChild || fOptions.Kind == wkTopLevel))
        fSystem->MoveFocus(fHandle);
}

void THeadlessWindow::SetCapture(bool capture)
{
    // Giving up one's own capture is silent; OnCaptureLost comes when another call takes it away.
    if (capture && fVisible)
        fSystem->MoveCapture(fHandle);
    else if (fSystem && fSystem->fCapture == fHandle)
        fSystem->fCapture = NoWindow;
}

void THeadlessWindow::StartFileDrag(const std::vector<std::string>& files)
{
    if (!fSystem)
        return;
    fSystem->DraggedFiles = files;
    fSystem->fDragSource = fHandle;
    fSystem->fCapture = fSystem->fPressed = NoWindow;
    // Without the left button down no release would end the drag, so it ends at once.
    if (!fSystem->fShift.Left)
        fSystem->EndFileDrag();
}

} // namespace kestu::platform
