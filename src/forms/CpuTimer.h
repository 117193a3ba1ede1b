#pragma once

#include "forms/Form.h"
#include "forms/Memo.h"
#include "forms/Timer.h"

#include <atomic>
#include <cstdint>

namespace kestu::forms {

enum TTimerState { tsStopped, tsPaused, tsActive };

/// A developer's stopwatch for a stretch of code, with a small window that shows the last and the longest time.
/// It is made on the interface thread; one thread at a time, which may be the audio thread, starts and stops it.
class TCpuTimer {
public:
    /// Reads a steady clock in nanoseconds.
    using TClock = std::function<std::int64_t()>;

    explicit TCpuTimer(TClock clock = SteadyNanoseconds);

    void StartTimer();
    /// Adds the time since `StartTimer` to the sum.
    void PauseTimer();
    /// The same; then the sum becomes `TimeMS` and starts again.
    void StopTimer();
    void ClearTimer() { fSum = 0; }

    TTimerState State() const { return fState; }
    double TimeMS() const { return fTime; }
    double MaxTimeMS() const { return fMaxTime; }
    TForm& Window() { return fWindow; }

private:
    static std::int64_t SteadyNanoseconds();
    void ShowTimes();

    TClock fClock;
    TTimerState fState = tsStopped;
    std::int64_t fStart = 0;
    std::atomic<std::int64_t> fSum = 0;
    std::atomic<double> fTime = 0;
    std::atomic<double> fMaxTime = 0;
    TForm fWindow;
    TMemo& fMemo = fWindow.Add<TMemo>();
    TTimer fRefresh{&fWindow};
};

} // namespace kestu::forms
