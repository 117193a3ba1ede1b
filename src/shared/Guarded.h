#pragma once

#include <mutex>
#include <utility>

namespace kestu::shared {

/// A text, list or record that several threads use, behind a short lock of its own. Readers get a copy, so it is
/// not for the audio thread.
template <typename T>
class TGuarded {
public:
    TGuarded() = default;
    explicit TGuarded(T value) : fValue(std::move(value)) {}
    TGuarded(const TGuarded& other) : fValue(other.Get()) {}

    TGuarded& operator=(const TGuarded& other)
    {
        *this = other.Get();
        return *this;
    }

    TGuarded& operator=(T value)
    {
        const std::scoped_lock lock(fMutex);
        std::swap(fValue, value);
        return *this;
    }

    T Get() const
    {
        const std::scoped_lock lock(fMutex);
        return fValue;
    }

    /// Calls `change` with the value while holding the lock, and gives its result.
    template <typename TChange>
    auto Update(TChange change)
    {
        const std::scoped_lock lock(fMutex);
        return change(fValue);
    }

    /// Calls `change` with the value only when the lock is free, and says whether it did. For the audio thread.
    template <typename TChange>
    bool TryUpdate(TChange change)
    {
        const std::unique_lock lock(fMutex, std::try_to_lock);
        if (lock)
            change(fValue);
        return lock.owns_lock();
    }

private:
    mutable std::mutex fMutex;
    T fValue{};
};

} // namespace kestu::shared
