#pragma once

#include <cstddef>

/// Needs the library kestu_allocation_counter, which replaces the program's operator new.
namespace kestu::test {

/// How often the calling thread has allocated so far.
std::size_t AllocationCount();

/// While it lasts, the calling thread's allocations of `size` bytes or more fail with std::bad_alloc once such
/// allocations have taken `budget` bytes in all: a machine whose memory runs out.
class TAllocationLimit {
public:
    TAllocationLimit(std::size_t size, std::size_t budget);
    TAllocationLimit(const TAllocationLimit&) = delete;
    TAllocationLimit& operator=(const TAllocationLimit&) = delete;
    ~TAllocationLimit();
};

/// While it lasts, the `k`-th allocation from now on (counting from 0) and every one after it fail with std::bad_alloc:
/// memory that runs out at any point of a step. It counts the calling thread's allocations, or, with `allThreads`,
/// those of every thread, for work that spreads over threads.
class TFailingAllocations {
public:
    explicit TFailingAllocations(std::size_t k, bool allThreads = false);
    TFailingAllocations(const TFailingAllocations&) = delete;
    TFailingAllocations& operator=(const TFailingAllocations&) = delete;
    ~TFailingAllocations();
    /// Whether an allocation has failed since it began.
    bool Failed() const;
};

/// While it lasts, each allocation of the calling thread first calls `hook`, but for those that the hook makes itself:
/// a thread that may lose its core at any allocation, so that a test can see what the others do meanwhile.
class TAllocationHook {
public:
    explicit TAllocationHook(void (*hook)(void* context), void* context);
    TAllocationHook(const TAllocationHook&) = delete;
    TAllocationHook& operator=(const TAllocationHook&) = delete;
    ~TAllocationHook();
};

template <typename TWork>
std::size_t AllocationsDuring(TWork work)
{
    const std::size_t before = AllocationCount();
    work();
    return AllocationCount() - before;
}

} // namespace kestu::test
