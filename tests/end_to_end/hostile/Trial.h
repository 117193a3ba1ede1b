#pragma once

#include <chrono>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <string>

namespace kestu::test {

/// Gives the same numbers on every system, which the standard distributions do not.
class TDice {
public:
    explicit TDice(std::uint32_t seed) : fGenerator(seed) {}

    std::uint32_t Bits() { return static_cast<std::uint32_t>(fGenerator()); }
    int Below(int limit) { return static_cast<int>(Bits() % static_cast<std::uint32_t>(limit)); }
    int Between(int lowest, int highest) { return lowest + Below(highest - lowest + 1); }
    bool OneIn(int count) { return Below(count) == 0; }
    float Unit() { return static_cast<float>(Below(1001)) / 1000; }
    template <typename TChoices>
    auto Pick(const TChoices& choices)
    {
        return std::data(choices)[Below(static_cast<int>(std::size(choices)))];
    }

private:
    std::mt19937 fGenerator;
};

/// One randomised test. It runs a few rounds from a fixed seed. With KESTU_HOSTILE_SECONDS it goes on for so long, from
/// a fresh seed, and prints its counts; KESTU_HOSTILE_SEED repeats a seed.
class TTrial {
public:
    explicit TTrial(int shortRounds);
    ~TTrial();

    /// False when the rounds or the time are up, or the test has failed.
    bool NextRound();
    /// From 0.
    int Round() const { return fRound; }

    /// Any thread. The lock orders the threads that take it, which hides their races: count at the end of one.
    void Count(const std::string& what, std::int64_t amount = 1);
    std::int64_t CountOf(const std::string& what);

    const std::uint32_t Seed;
    TDice Dice{Seed};

private:
    const int fShortRounds;
    const std::chrono::steady_clock::time_point fStart = std::chrono::steady_clock::now();
    int fRound = -1;
    std::mutex fLock;
    std::map<std::string, std::int64_t> fCounts;
};

} // namespace kestu::test
