/*
 * Builds a recursive lock from an owner, a depth and a condition variable. The mutex guards only
 * these fields and is never held while a thread owns the interface, so waiters can still look at
 * the state and give up.
 */
#include "platform/window/InterfaceLock.h"

namespace kestu::platform {

TInterfaceLock& InterfaceLock()
{
    static TInterfaceLock lock;
    return lock;
}

void TInterfaceLock::lock()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock state(fState);
    fChanged.wait(state, [&] { return IsFreeFor(self); });
    Take(self);
}

bool TInterfaceLock::try_lock()
{
    const std::thread::id self = std::this_thread::get_id();
    const std::lock_guard state(fState);
    if (!IsFreeFor(self))
        return false;
    Take(self);
    return true;
}

void TInterfaceLock::unlock()
{
    const std::lock_guard state(fState);
    // Only the outermost unlock frees the lock: after two locks the depth goes 2, 1, 0.
    if (--fDepth > 0)
        return;
    fOwner = std::thread::id();
    fChanged.notify_all();
}

bool TInterfaceLock::LockUnlessHolderWaits()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock state(fState);
    fChanged.wait(state, [&] { return IsFreeFor(self) || fHolderWaits; });
    // A free lock is taken even if the wait ended because of the flag.
    if (!IsFreeFor(self))
        return false;
    Take(self);
    return true;
}

bool TInterfaceLock::IsHeld()
{
    const std::lock_guard state(fState);
    return fOwner == std::this_thread::get_id();
}

void TInterfaceLock::Take(std::thread::id thread)
{
    fOwner = thread;
    ++fDepth;
}

void TInterfaceLock::SetHolderWaits(bool waits)
{
    const std::lock_guard state(fState);
    fHolderWaits = waits;
    // Threads already asleep in `LockUnlessHolderWaits` must wake to see the flag.
    fChanged.notify_all();
}

TInterfaceLock::THolderWaits::THolderWaits(TInterfaceLock& lock) : fLock(lock.IsHeld() ? &lock : nullptr)
{
    if (fLock)
        fLock->SetHolderWaits(true);
}

TInterfaceLock::THolderWaits::~THolderWaits()
{
    if (fLock)
        fLock->SetHolderWaits(false);
}

} // namespace kestu::platform
