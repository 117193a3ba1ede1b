#pragma once

#include "forms/Control.h"

#include <chrono>

namespace kestu::forms {

/// Fires on the interface thread. It is stopped at first; its own handler may stop, restart or destroy it.
class TTimer {
public:
    /// The ticks are events of the owner's form. They rest while that is closed, and while the owner is in no form or
    /// has gone. Of a run of ticks that throw, only the first is reported.
    explicit TTimer(TControl* owner = nullptr);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    /// Fires every `interval`, counted from now.
    void Start(std::chrono::milliseconds interval) { Run(interval, false); }
    /// Fires once, `delay` from now.
    void StartOnce(std::chrono::milliseconds delay) { Run(delay, true); }
    void Stop();
    bool Enabled() const { return fTimer != nullptr; }

    TNotifyEvent OnTimer;

private:
    void Run(std::chrono::milliseconds interval, bool once);
    void Tick(bool once);

    TLifetime fLifetime;
    std::optional<TWeak<TControl>> fOwner;
    std::unique_ptr<platform::ITimer> fTimer;
    bool fIsFailing = false;
};

} // namespace kestu::forms
