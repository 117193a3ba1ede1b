#pragma once

#include <atomic>

namespace kestu::shared {

/// One value that any thread may read or write at any time, and that orders nothing else.
/// It reads, assigns and copies like the plain value.
template <typename T>
class TRelaxed {
    static_assert(std::atomic<T>::is_always_lock_free);

public:
    constexpr TRelaxed(T value = T{}) noexcept : fValue(value) {}
    TRelaxed(const TRelaxed& other) noexcept : fValue(other.Get()) {}

    TRelaxed& operator=(const TRelaxed& other) noexcept
    {
        *this = other.Get();
        return *this;
    }

    TRelaxed& operator=(T value) noexcept
    {
        fValue.store(value, std::memory_order_relaxed);
        return *this;
    }

    T Get() const noexcept { return fValue.load(std::memory_order_relaxed); }
    operator T() const noexcept { return Get(); }

    /// Stores `value` and gives what was there, in one step.
    T Exchange(T value) noexcept { return fValue.exchange(value, std::memory_order_relaxed); }

private:
    std::atomic<T> fValue;
};

} // namespace kestu::shared
