#pragma once

#include "shared/Guarded.h"
#include "shared/PadTypes.h"
#include "shared/Relaxed.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace kestu::instrument {

/// How far a long operation has come, for the editor to show. Any thread but the audio thread.
class TExtraInfo {
public:
    /// Marks the instance as busy for as long as it lives. Scopes may nest and overlap.
    class [[nodiscard]] TBusyScope {
    public:
        TBusyScope(TExtraInfo& info, std::string text);
        TBusyScope(const TBusyScope&) = delete;
        TBusyScope& operator=(const TBusyScope&) = delete;
        ~TBusyScope() { --fInfo.fBusyCount; }

    private:
        TExtraInfo& fInfo;
    };

    bool IsKestuBusy() const { return fBusyCount > 0; }

    /// From 0 to 100.
    int Progress() const { return fProgress; }
    void SetProgress(int percent);
    /// The progress of a walk over all the pads.
    void SetPadDone(int padIndex) { SetProgress(padIndex * 100 / (shared::PadCount - 1)); }
    std::string ProgressText() const { return fProgressText.Get(); }
    void SetProgressText(std::string text);

    /// The handler hears of each change that its own thread makes, so a host that saves its project on another
    /// thread cannot make it draw. An empty handler ends that.
    void SetOnUpdateProgress(std::function<void()> handler);

    /// Kept here for the editor, so that it outlives the window.
    shared::TRelaxed<bool> HelpIsVisible;

private:
    struct TListener {
        std::function<void()> Handler;
        std::thread::id Thread;
    };

    void Notify() const;

    std::atomic<int> fBusyCount = 0;
    shared::TRelaxed<int> fProgress;
    shared::TGuarded<std::string> fProgressText;
    shared::TGuarded<TListener> fListener;
};

} // namespace kestu::instrument
