/*
 * Schedules repeating timers on a clock that the caller passes in. Each timer object owns its
 * entry and the queue refers to it weakly, so a destroyed timer is passed over from then on.
 */
#include "platform/window/TimerQueue.h"

#include <algorithm>

namespace kestu::platform {

struct TTimerQueue::TEntry {
    std::int64_t Due;
    std::int64_t Interval;
    /// Shared with a running call, which may destroy the timer.
    std::shared_ptr<std::function<void()>> Handler;
};

class TTimerQueue::TQueuedTimer final : public ITimer {
public:
    std::shared_ptr<TEntry> Entry = std::make_shared<TEntry>();
};

std::unique_ptr<ITimer> TTimerQueue::Start(std::int64_t now, std::chrono::milliseconds interval,
                                           std::function<void()> handler)
{
    // At least 1 ms, since a timer with interval 0 would be due again at the same `now` each time
    // it was taken.
    const std::int64_t every = std::max<std::int64_t>(interval.count(), 1);
    auto timer = std::make_unique<TQueuedTimer>();
    *timer->Entry = {now + every, every, std::make_shared<std::function<void()>>(std::move(handler))};
    std::erase_if(fEntries, [](const auto& entry) { return entry.expired(); });
    fEntries.push_back(timer->Entry);
    return timer;
}

std::optional<std::int64_t> TTimerQueue::NextDue() const
{
    if (const auto entry = Earliest())
        return entry->Due;
    return std::nullopt;
}

std::function<void()> TTimerQueue::TakeDue(std::int64_t now)
{
    const auto entry = Earliest();
    if (!entry || entry->Due > now)
        return {};
    // Keep the beat when a little late, and start afresh when a whole interval was missed.
    entry->Due += entry->Interval;
    // With interval 10 and due time 100, a call at 104 sets 110, but one at 125 sets 135, so the
    // missed beats are dropped.
    if (entry->Due <= now)
        entry->Due = now + entry->Interval;
    return [handler = entry->Handler] { (*handler)(); };
}

std::shared_ptr<TTimerQueue::TEntry> TTimerQueue::Earliest() const
{
    std::shared_ptr<TEntry> earliest;
    // Of timers due at the same time, the one started first wins.
    for (const auto& listed : fEntries)
        if (auto entry = listed.lock(); entry && (!earliest || entry->Due < earliest->Due))
            earliest = std::move(entry);
    return earliest;
}

} // namespace kestu::platform
