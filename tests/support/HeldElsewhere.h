#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kestu::test {

/// Another thread takes a lock and keeps it until the calls under test have returned, or for ten seconds: a thread
/// that lost its core while it held the lock. A call that waits for the lock thus returns late, and Returned says so,
/// without a clock deciding anything.
class THeldElsewhere {
public:
    /// `hold` runs on the other thread and gives what holds the lock for as long as it lives.
    template <typename THold>
    explicit THeldElsewhere(THold hold)
        : fThread([this, hold] {
              auto held = hold();
              std::unique_lock lock(fMutex);
              fHeld = true;
              fChanged.notify_all();
              fReturnedWhileHeld = fChanged.wait_for(lock, std::chrono::seconds(10), [this] { return fReturned; });
          })
    {
        std::unique_lock lock(fMutex);
        fChanged.wait(lock, [this] { return fHeld; });
    }
    THeldElsewhere(const THeldElsewhere&) = delete;
    THeldElsewhere& operator=(const THeldElsewhere&) = delete;
    ~THeldElsewhere() { LetGo(); }

    /// Lets the lock go, and answers whether the calls before this one returned while it was held.
    bool LetGo()
    {
        if (fThread.joinable()) {
            {
                const std::scoped_lock lock(fMutex);
                fReturned = true;
            }
            fChanged.notify_all();
            fThread.join();
        }
        return fReturnedWhileHeld;
    }

private:
    std::mutex fMutex;
    std::condition_variable fChanged;
    bool fHeld = false;
    bool fReturned = false;
    bool fReturnedWhileHeld = false;
    std::thread fThread;
};

} // namespace kestu::test
