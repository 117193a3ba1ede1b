#pragma once

#include "platform/system/Files.h"

#include <malloc.h>

namespace kestu::test {

inline constexpr int SmallestAllocation = 32;

/// A sanitizer has a heap of its own, and finds a leak in one round where `HeapInUse` needs many.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool IsSanitized = true;
#else
inline constexpr bool IsSanitized = false;
#endif

/// In bytes.
inline double HeapInUse()
{
    // The allocator keeps a few freed blocks of each small size and counts them as used. Full, that store is steady.
    std::vector<platform::TBytes> blocks;
    for (std::size_t size = 16; size <= 1024; size += 16)
        blocks.insert(blocks.end(), 32, platform::TBytes(size + 8));
    blocks.clear();
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd);
}

inline std::pair<std::size_t, std::size_t> OpenFilesAndThreads()
{
    // A sanitizer may start a thread of its own along with the test's first, so only plain builds count them.
    const std::size_t threads = IsSanitized ? 0 : platform::ListFolder("/proc/self/task").size();
    return {platform::ListFolder("/proc/self/fdinfo").size(), threads};
}

} // namespace kestu::test
