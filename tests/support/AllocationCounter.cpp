#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t Allocations = 0;

struct TLimit {
    bool Active = false;
    std::size_t Size = 0;
    std::size_t Left = 0;
};
thread_local TLimit Limit;

bool Refuses(std::size_t size)
{
    if (!Limit.Active || size < Limit.Size)
        return false;
    if (size > Limit.Left)
        return true;
    Limit.Left -= size;
    return false;
}

} // namespace

std::size_t kestu::test::AllocationCount()
{
    return Allocations;
}

kestu::test::TAllocationLimit::TAllocationLimit(std::size_t size, std::size_t budget)
{
    Limit = {true, size, budget};
}

kestu::test::TAllocationLimit::~TAllocationLimit()
{
    Limit = {};
}

// Sanitizers bring every form of their own and insist that they match, so those that pair up are all replaced.

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++Allocations;
    return Refuses(size) ? nullptr : std::malloc(size > 0 ? size : 1);
}

void* operator new(std::size_t size)
{
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
