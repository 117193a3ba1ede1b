#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kestu::platform {

/// Keeps the windows of the process to one thread at a time. A host may drive its editors from several threads (an
/// interface thread for each instance, idle calls from a timer), while all the windows share one connection to the
/// display, one set of timers and one toolkit. A thread holds this lock while it works with any window: the host's
/// editor requests take it, and so does a dialog that another request raises. The audio thread never takes it.
/// Recursive, because hosts call back in from their callbacks, and a dialog runs its nested loop inside a request.
class TInterfaceLock {
public:
    void lock();
    [[nodiscard]] bool try_lock();
    void unlock();

    /// Waits for the lock, unless its holder is waiting for a lock of its own (see `THolderWaits`), which the caller
    /// may hold: then neither would ever go on. Answers whether it got the lock.
    [[nodiscard]] bool LockUnlessHolderWaits();
    /// By the calling thread.
    bool IsHeld();

    /// Tells the lock's waiters, while it lasts, that its holder waits for another lock, which they may hold. Does
    /// nothing on a thread that does not hold this one.
    class THolderWaits {
    public:
        explicit THolderWaits(TInterfaceLock& lock);
        ~THolderWaits();
        THolderWaits(const THolderWaits&) = delete;
        THolderWaits& operator=(const THolderWaits&) = delete;

    private:
        TInterfaceLock* fLock;
    };

private:
    bool IsFreeFor(std::thread::id thread) const { return fOwner == std::thread::id() || fOwner == thread; }
    void Take(std::thread::id thread);
    void SetHolderWaits(bool waits);

    std::mutex fState;
    std::condition_variable fChanged;
    std::thread::id fOwner;
    int fDepth = 0;
    bool fHolderWaits = false;
};

/// The one lock of the process.
TInterfaceLock& InterfaceLock();

/// Holds the interface lock while it lasts, when it could be had: for a dialog that a request raises while it holds a
/// lock that the interface lock's holder may be waiting for. Without the lock there is to be no dialog.
class TInterfaceTurn {
public:
    TInterfaceTurn() : fHasLock(InterfaceLock().LockUnlessHolderWaits()) {}
    ~TInterfaceTurn()
    {
        if (fHasLock)
            InterfaceLock().unlock();
    }
    TInterfaceTurn(const TInterfaceTurn&) = delete;
    TInterfaceTurn& operator=(const TInterfaceTurn&) = delete;

    explicit operator bool() const { return fHasLock; }

private:
    const bool fHasLock;
};

} // namespace kestu::platform
