#pragma once

#include "platform/system/Files.h"

#include <malloc.h>

namespace kestu::test {

inline constexpr int SmallestAllocation = 32;

/// In bytes. It stands still under a sanitizer, which has a heap and a leak check of its own.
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
    return {platform::ListFolder("/proc/self/fdinfo").size(), platform::ListFolder("/proc/self/task").size()};
}

} // namespace kestu::test
