/*
 * Replaces the program's operator new and delete by forms on malloc and free that count, call a
 * hook and can refuse memory. The classes of the header keep no state: their constructors set the
 * variables here and their destructors clear them, so a second object of the same kind on a thread
 * displaces the first. An allocation is counted, then runs the hook, and only then may be refused.
 */
#include "support/AllocationCounter.h"

#include <atomic>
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

// The failure from the k-th allocation on: of the calling thread, or of all of them.
struct TFailure {
    bool Active = false;
    std::size_t Left = 0;
};
thread_local TFailure ThreadFailure;
std::atomic<bool> AllThreadsActive = false;
std::atomic<long long> AllThreadsLeft = 0;
std::atomic<bool> FailureHappened = false;

struct THook {
    void (*Call)(void*) = nullptr;
    void* Context = nullptr;
    // Set while the hook runs, so that its own allocations, which come through RunHook again, do
    // not call it without end.
    bool Running = false;
};
thread_local THook Hook;

void RunHook()
{
    if (!Hook.Call || Hook.Running)
        return;
    Hook.Running = true;
    // The hook must not throw: it runs inside a noexcept operator new, where an exception ends the
    // program.
    Hook.Call(Hook.Context);
    Hook.Running = false;
}

bool FailsFromKth()
{
    bool fails = false;
    if (ThreadFailure.Active) {
        if (ThreadFailure.Left == 0)
            fails = true;
        else
            --ThreadFailure.Left;
    }
    // fetch_sub gives the count before the subtraction. With k = 2 the allocations see 2, 1, 0,
    // -1: the first two pass and all later ones fail, which is why the counter is signed.
    if (AllThreadsActive.load() && AllThreadsLeft.fetch_sub(1) <= 0)
        fails = true;
    if (fails)
        FailureHappened = true;
    return fails;
}

bool Refuses(std::size_t size)
{
    if (FailsFromKth())
        return true;
    if (!Limit.Active || size < Limit.Size)
        return false;
    // A refused request takes nothing from the budget: with 40 bytes left, 50 are refused and 40
    // still pass afterwards.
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

kestu::test::TFailingAllocations::TFailingAllocations(std::size_t k, bool allThreads)
{
    FailureHappened = false;
    if (allThreads) {
        // The count is set before the flag, so a thread that sees the flag also finds the new
        // count.
        AllThreadsLeft = static_cast<long long>(k);
        AllThreadsActive = true;
    } else {
        ThreadFailure = {true, k};
    }
}

kestu::test::TFailingAllocations::~TFailingAllocations()
{
    ThreadFailure = {};
    AllThreadsActive = false;
}

kestu::test::TAllocationHook::TAllocationHook(void (*hook)(void* context), void* context)
{
    Hook = {hook, context, false};
}

kestu::test::TAllocationHook::~TAllocationHook()
{
    Hook = {};
}

bool kestu::test::TFailingAllocations::Failed() const
{
    return FailureHappened;
}

// Sanitizers bring every form of their own and insist that they match, so those that pair up are all replaced.

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++Allocations;
    RunHook();
    // malloc(0) may answer null, which would look like a refusal, so an empty request takes one
    // byte.
    return Refuses(size) ? nullptr : std::malloc(size > 0 ? size : 1);
}

void* operator new(std::size_t size)
{
    // Goes through the form above, so that each allocation is counted once and both forms refuse
    // alike.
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
