#pragma once

#include <cstddef>

/// Needs the library kestu_allocation_counter, which replaces the program's operator new.
namespace kestu::test {

/// How often the calling thread has allocated so far.
std::size_t AllocationCount();

template <typename TWork>
std::size_t AllocationsDuring(TWork work)
{
    const std::size_t before = AllocationCount();
    work();
    return AllocationCount() - before;
}

} // namespace kestu::test
