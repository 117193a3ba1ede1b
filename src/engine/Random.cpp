#include "engine/Random.h"

#include <atomic>

namespace kestu::engine {
namespace {

std::atomic<std::uint32_t> RandomCounter{1};

// A scrambled counter: its whole state advances in one atomic addition, so threads cannot spoil it.
std::uint32_t NextRandomBits()
{
    std::uint32_t bits = RandomCounter.fetch_add(0x9E3779B9, std::memory_order_relaxed);
    bits = (bits ^ (bits >> 16)) * 0x85EBCA6B;
    bits = (bits ^ (bits >> 13)) * 0xC2B2AE35;
    return bits ^ (bits >> 16);
}

} // namespace

void SeedRandom(std::uint32_t seed)
{
    RandomCounter.store(seed, std::memory_order_relaxed);
}

float RandomUnit()
{
    return static_cast<float>(NextRandomBits() >> 8) * 0x1p-24f;
}

int RandomBelow(int count)
{
    return static_cast<int>((std::int64_t{NextRandomBits()} * count) >> 32);
}

} // namespace kestu::engine
