#pragma once

#include "platform/window/WindowSystem.h"

namespace kestu::platform {

/// The timers of a window system that keeps its own. A timer may outlive the queue.
class TTimerQueue {
public:
    std::unique_ptr<ITimer> Start(std::int64_t now, std::chrono::milliseconds interval, std::function<void()> handler);
    /// When the next timer is due, if any runs.
    std::optional<std::int64_t> NextDue() const;
    /// The handler of the timer that has been due longest, which is set going again; empty when none is due.
    std::function<void()> TakeDue(std::int64_t now);

private:
    struct TEntry;
    class TQueuedTimer;

    std::shared_ptr<TEntry> Earliest() const;

    std::vector<std::weak_ptr<TEntry>> fEntries;
};

} // namespace kestu::platform
