/*
 * Runs the in-memory desktop: windows from back to front, a clock that moves when told to, timers,
 * modal steps and pretended host windows. Pump is the centre: it runs due timers, then has the
 * windows paint, and Advance, RunUntil and Screenshot build on it. Notify reaches listeners by
 * handle, so a window that a handler has closed is passed over. Our windows and foreign ones share
 * one rising count of handles.
 */
#include "platform/headless/HeadlessWindowSystem.h"

#include <algorithm>

namespace kestu::platform {

THeadlessWindowSystem::THeadlessWindowSystem() : fReplaced(ReplaceWindowSystem(this)) {}

THeadlessWindowSystem::~THeadlessWindowSystem()
{
    // Detach takes the window off the list, so the loop ends. The objects belong to whoever opened
    // them and live on without a system.
    while (!fWindows.empty())
        fWindows.back()->Detach();
    ReplaceWindowSystem(fReplaced);
}

void THeadlessWindowSystem::Guarded(const std::function<void()>& call)
{
    if (OnException)
        CallGuarded(call);
    else
        call();
}

void THeadlessWindowSystem::Notify(TWindowHandle window, const std::function<void(IWindowListener&)>& call)
{
    if (THeadlessWindow* found = Find(window))
        Guarded([&] { call(found->fListener); });
}

std::unique_ptr<IWindow> THeadlessWindowSystem::OpenWindow(const TWindowOptions& options, IWindowListener& listener)
{
    // A child needs a parent that exists, be it one of ours or a foreign window.
    if (!DisplayPresent || (options.Kind == wkChild && !WindowRectOf(options.Parent)))
        return nullptr;
    return std::make_unique<THeadlessWindow>(*this, options, listener);
}

THeadlessWindow* THeadlessWindowSystem::Find(TWindowHandle window) const
{
    const auto found = std::find_if(fWindows.begin(), fWindows.end(), [&](auto* w) { return w->Handle() == window; });
    return found == fWindows.end() ? nullptr : *found;
}

std::vector<THeadlessWindow*> THeadlessWindowSystem::VisibleWindows() const
{
    auto windows = fWindows;
    std::erase_if(windows, [](auto* window) { return !window->Visible(); });
    return windows;
}

THeadlessWindow* THeadlessWindowSystem::TopWindow() const
{
    const auto windows = VisibleWindows();
    return windows.empty() ? nullptr : windows.back();
}

TBitmap THeadlessWindowSystem::Screenshot()
{
    Pump();
    TRect covered;
    for (THeadlessWindow* window : VisibleWindows())
        covered = covered.Union(window->ClientArea().Moved(window->ScreenOrigin()));
    // Windows from 100 to 300 and from 250 to 400 across give a picture 300 wide, with the second
    // drawn at 150. Gaps between windows stay gray.
    TBitmap picture(covered.Width(), covered.Height(), ColorToPixel(clGray));
    for (THeadlessWindow* window : VisibleWindows())
        picture.Copy(window->fPixels, window->ClientArea(), window->ScreenOrigin() - covered.TopLeft());
    return picture;
}

std::unique_ptr<ITimer> THeadlessWindowSystem::StartTimer(std::chrono::milliseconds interval,
                                                          std::function<void()> handler)
{
    return fTimers.Start(fNow, interval, std::move(handler));
}

void THeadlessWindowSystem::Pump()
{
    // Timers come before painting, so what they invalidate is painted by the same call. Each is
    // taken anew, as a handler may start or stop others.
    while (const auto handler = fTimers.TakeDue(fNow))
        Guarded(handler);

    // A paint handler may open or close windows and so change `fWindows`, which would upset a loop
    // over the list itself. A window opened meanwhile waits for the next call.
    std::vector<TWindowHandle> handles;
    handles.reserve(fWindows.size());
    for (const THeadlessWindow* window : fWindows)
        handles.push_back(window->Handle());
    for (const TWindowHandle handle : handles)
        if (THeadlessWindow* window = Find(handle))
            window->Update();
}

void THeadlessWindowSystem::Advance(std::chrono::milliseconds duration)
{
    const std::int64_t end = fNow + duration.count();
    do {
        // Stops at due times on the way: going from 0 to 100 with a timer due at 30, its handler
        // reads 30 from Now. The maximum keeps an overdue timer from turning the clock back, and a
        // duration of 0 still pumps once.
        fNow = std::max(fNow, std::min(fTimers.NextDue().value_or(end), end));
        Pump();
    } while (fNow < end);
}

void THeadlessWindowSystem::WhenModal(std::function<void()> step)
{
    fModalSteps.push_back(std::move(step));
}

bool THeadlessWindowSystem::RunUntil(const std::function<bool()>& done)
{
    for (Pump(); !done(); Pump()) {
        if (!DisplayPresent || fModalSteps.empty())
            return false;
        // Taken off the queue before it runs, since a step may itself enter RunUntil and need the
        // one after it.
        const auto step = std::move(fModalSteps.front());
        fModalSteps.pop_front();
        step();
    }
    return true;
}

void THeadlessWindowSystem::SetClipboardText(std::string_view text)
{
    fClipboardText = text;
    // Text replaces files, and ClearClipboard empties both by this way.
    FilesOnClipboard.clear();
}

std::string THeadlessWindowSystem::Choose(const TChooserRequest& request)
{
    return OnChoose ? OnChoose(request) : std::string();
}

int THeadlessWindowSystem::RunShell(const TShellRequest& request)
{
    ShellRequests.push_back(request);
    return ShellResult;
}

TWindowHandle THeadlessWindowSystem::AddForeignWindow(const TForeignWindow& window)
{
    fForeign[++fLastHandle] = window;
    return fLastHandle;
}

void THeadlessWindowSystem::DestroyForeignWindow(TWindowHandle window)
{
    // Children are younger than their parents, so they go first.
    for (TWindowHandle handle = fLastHandle; handle != NoWindow; --handle) {
        if (!IsWithinWindow(handle, window))
            continue;
        fForeign.erase(handle);
        if (THeadlessWindow* ours = Find(handle)) {
            // Detached first, so a listener that reacts to OnDestroyed finds a window that does
            // nothing. It is called directly because Notify would no longer find the handle.
            ours->Detach();
            Guarded([&] { ours->fListener.OnDestroyed(); });
        }
    }
}

TWindowHandle THeadlessWindowSystem::ParentOf(TWindowHandle window)
{
    if (const THeadlessWindow* ours = Find(window))
        return ours->Options().Kind == wkChild ? ours->Options().Parent : NoWindow;
    // Asked first, as `[]` would add an entry for an unknown handle.
    return fForeign.contains(window) ? fForeign[window].Parent : NoWindow;
}

std::string THeadlessWindowSystem::ClassNameOf(TWindowHandle window)
{
    if (Find(window))
        return "Kestu";
    return fForeign.contains(window) ? fForeign[window].ClassName : std::string();
}

std::string THeadlessWindowSystem::CaptionOf(TWindowHandle window)
{
    if (const THeadlessWindow* ours = Find(window))
        return ours->Options().Title;
    return fForeign.contains(window) ? fForeign[window].Caption : std::string();
}

std::optional<TRect> THeadlessWindowSystem::WindowRectOf(TWindowHandle window)
{
    if (const THeadlessWindow* ours = Find(window))
        return ours->ClientArea().Moved(ours->ScreenOrigin());
    if (!fForeign.contains(window))
        return std::nullopt;
    const TForeignWindow& foreign = fForeign[window];
    // Without a parent the bounds are already on the screen, and the empty rectangle adds nothing.
    return foreign.Bounds.Moved(ClientRectOf(foreign.Parent).value_or(TRect{}).TopLeft());
}

std::optional<TRect> THeadlessWindowSystem::ClientRectOf(TWindowHandle window)
{
    const auto outer = WindowRectOf(window);
    if (!outer || !fForeign.contains(window))
        return outer;
    // A frame of 4 around (0, 0, 200, 100) leaves (4, 4, 196, 96). Our own windows have no frame
    // and have returned above.
    return outer->Inflated(-fForeign[window].Frame, -fForeign[window].Frame);
}

void THeadlessWindowSystem::PlaceWindow(TWindowHandle window, const TRect& bounds, bool)
{
    // The listener gets no OnResize for this, and an unknown handle is ignored.
    if (THeadlessWindow* ours = Find(window))
        ours->SetBounds(bounds);
    else if (fForeign.contains(window))
        fForeign[window].Bounds = bounds;
}

} // namespace kestu::platform
