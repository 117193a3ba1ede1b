#pragma once

#include "forms/Control.h"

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

    /// Fires every `interval` milliseconds, counted from now.
    void Start(int interval) { Run(interval, false); }
    /// Fires once, `delay` milliseconds from now.
    void StartOnce(int delay) { Run(delay, true); }
    void Stop();
    bool Enabled() const { return fTimer != nullptr; }

    TNotifyEvent OnTimer;

private:
    void Run(int interval, bool once);
    void Tick(bool once);

    TLifetime fLifetime;
    std::optional<TWeak<TControl>> fOwner;
    std::unique_ptr<platform::ITimer> fTimer;
    bool fIsFailing = false;
};

} // namespace kestu::forms
