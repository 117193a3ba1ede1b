#include "host/EditorFrame.h"

namespace kestu::host {

using namespace platform;

namespace {

constexpr std::chrono::milliseconds IdleInterval(10);
/// For effects that know their size only once the editor is open.
constexpr int FirstFrameSize = 300;

} // namespace

bool TEditorFrame::CanOpen(const TInstance& instance)
{
    return (instance.Effect().Flags & efHasEditor) != 0 && WindowSystem().HasDisplay();
}

TEditorFrame::TEditorFrame(TInstance& instance, const std::string& title, TPoint position) : fInstance(instance)
{
    const TRect bounds = TRect::FromSize(position.X, position.Y, FirstFrameSize, FirstFrameSize);
    fWindow = WindowSystem().OpenWindow({.Bounds = bounds, .Title = title}, *this);
    if (!fWindow)
        throw EHostError("Cannot open a window.");
    FitEditor();
    fWindow->SetVisible(true);
    // The editor may use a connection of its own, so the display must know the window before it does.
    WindowSystem().Pump();

    fInstance.OnSizeWindow = [this](int width, int height) { return Resize(width, height); };
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the interface passes window handles as pointers.
    fInstance.Dispatch(TEffectRequest::EditorOpen, 0, 0, reinterpret_cast<void*>(fWindow->Handle()));
    FitEditor();
    fIdleTimer = WindowSystem().StartTimer(IdleInterval, [this] { fInstance.Dispatch(TEffectRequest::EditorIdle); });
}

TEditorFrame::~TEditorFrame()
{
    fIdleTimer.reset();
    fInstance.Dispatch(TEffectRequest::EditorClose);
    fInstance.OnSizeWindow = nullptr;
}

void TEditorFrame::Run()
{
    WindowSystem().RunUntil([this] { return fCloseRequested; });
}

void TEditorFrame::FitEditor()
{
    ERect* rect = nullptr;
    fInstance.Dispatch(TEffectRequest::EditorGetRect, 0, 0, &rect);
    if (rect)
        Resize(rect->Right - rect->Left, rect->Bottom - rect->Top);
}

bool TEditorFrame::Resize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    const TRect bounds = fWindow->Bounds();
    fWindow->SetBounds(TRect::FromSize(bounds.Left, bounds.Top, width, height));
    return true;
}

} // namespace kestu::host
