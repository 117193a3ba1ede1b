#pragma once

#include "host/Instance.h"
#include "platform/window/WindowSystem.h"

namespace kestu::host {

/// A window of the host's own that holds an instance's editor for as long as the object lives. The editor gets its
/// idle calls while the window system is pumped.
class TEditorFrame final : private platform::IWindowListener {
public:
    /// Whether the effect has an editor and there is a display to show it on.
    static bool CanOpen(const TInstance& instance);

    /// Raises EHostError when there is no window to be had.
    TEditorFrame(TInstance& instance, const std::string& title, platform::TPoint position = {100, 100});
    TEditorFrame(const TEditorFrame&) = delete;
    TEditorFrame& operator=(const TEditorFrame&) = delete;
    ~TEditorFrame();

    platform::IWindow& Window() const { return *fWindow; }
    /// Returns when the user closes the window.
    void Run();

private:
    void OnCloseRequest() override { fCloseRequested = true; }
    void OnDestroyed() override { fCloseRequested = true; }
    void FitEditor();
    bool Resize(int width, int height);

    TInstance& fInstance;
    std::unique_ptr<platform::IWindow> fWindow;
    std::unique_ptr<platform::ITimer> fIdleTimer;
    bool fCloseRequested = false;
};

} // namespace kestu::host
