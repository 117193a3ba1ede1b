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

template <typename TWork>
std::size_t AllocationsDuring(TWork work)
{
    const std::size_t before = AllocationCount();
    work();
    return AllocationCount() - before;
}

} // namespace kestu::test
