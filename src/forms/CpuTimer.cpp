/*
 * Sums the clock readings between start and pause, and on stop turns the sum into milliseconds and
 * keeps the longest. The measuring calls touch no control; a timer on the window reads the atomic
 * results every 200 ms and writes them to the memo.
 */
#include "forms/CpuTimer.h"

#include "forms/Button.h"
#include "platform/system/Numbers.h"
#include "platform/window/WindowSystem.h"

#include <chrono>

namespace kestu::forms {

using namespace platform;

TCpuTimer::TCpuTimer(TClock clock) : fClock(std::move(clock))
{
    constexpr int Side = 300;
    constexpr int FromTop = 70;
    constexpr int Gap = 8;
    constexpr std::chrono::milliseconds RefreshInterval(200);

    const TRect screen = WindowSystem().WorkArea({});
    fWindow.SetBounds(screen.Right - Side, screen.Top + FromTop, Side, Side);
    fWindow.SetCaption("CPU Timer");
    fWindow.SetPadding(TMargins::All(Gap));
    fWindow.StayOnTop = true;
    fMemo.SetAlign(alClient);
    auto& reset = fWindow.Add<TButton>("Reset");
    reset.SetMargins({.Top = Gap});
    reset.SetAlign(alBottom);
    reset.OnClick = [this] { ClearTimer(); };

    fRefresh.OnTimer = [this] { ShowTimes(); };
    fRefresh.Start(RefreshInterval);
    ShowTimes();
    fWindow.ShowInPlace(nullptr);
}

std::int64_t TCpuTimer::SteadyNanoseconds()
{
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TCpuTimer::StartTimer()
{
    // Starting an active timer again keeps its first start time.
    if (std::exchange(fState, tsActive) != tsActive)
        fStart = fClock();
}

void TCpuTimer::PauseTimer()
{
    if (fState != tsActive)
        return;
    fSum += fClock() - fStart;
    fState = tsPaused;
}

void TCpuTimer::StopTimer()
{
    constexpr double NanosecondsPerMs = 1e6;
    // This adds a stretch that is still running; after a pause it does nothing, and the earlier
    // sum counts.
    PauseTimer();
    fState = tsStopped;
    // The exchange reads and clears the sum in one step. A sum of 2,500,000 ns gives 2.5 ms.
    fTime = static_cast<double>(fSum.exchange(0)) / NanosecondsPerMs;
    fMaxTime = std::max(MaxTimeMS(), TimeMS());
}

void TCpuTimer::ShowTimes()
{
    fMemo.SetLines({"Time(ms): " + FloatToStrFixed(TimeMS(), 3), "Max Time(ms): " + FloatToStrFixed(MaxTimeMS(), 3)});
}

} // namespace kestu::forms
