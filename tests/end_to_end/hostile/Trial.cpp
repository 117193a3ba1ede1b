/*
 * Decides how long a randomised test runs, from which seed, and what it prints at the end. The
 * environment is read for the length once, as the program starts, and for the seed with each
 * trial.
 */
#include "end_to_end/hostile/Trial.h"

#include "platform/system/Environment.h"

#include <gtest/gtest.h>

#include <iostream>

namespace kestu::test {
namespace {

std::uint32_t NumberIn(const char* variable)
{
    // The leading zero turns an unset variable into 0 and leaves other numbers as they are: "60"
    // becomes "060", still read as decimal.
    return static_cast<std::uint32_t>(std::stoul("0" + platform::ReadEnvironmentVariable(variable)));
}

const std::chrono::seconds LongRun{NumberIn("KESTU_HOSTILE_SECONDS")};

std::uint32_t ChooseSeed()
{
    if (const std::uint32_t seed = NumberIn("KESTU_HOSTILE_SEED"))
        return seed;
    return LongRun.count() > 0 ? std::random_device()() : 1;
}

} // namespace

TTrial::TTrial(int shortRounds) : Seed(ChooseSeed()), fShortRounds(shortRounds)
{
    // At once, since a sanitizer ends the process without a chance to say it.
    if (LongRun.count() > 0)
        std::cout << "KESTU_HOSTILE_SEED=" << Seed << std::endl;
}

TTrial::~TTrial()
{
    if (LongRun.count() == 0 && !testing::Test::HasFailure())
        return;
    std::cout << fRound << " rounds\n";
    for (const auto& [what, count] : fCounts)
        std::cout << count << " " << what << "\n";
}

bool TTrial::NextRound()
{
    // Starts from -1, so the first call begins round 0. Without a long run the time is already up,
    // and `fShortRounds` alone decides.
    ++fRound;
    return !testing::Test::HasFailure() &&
           (fRound < fShortRounds || std::chrono::steady_clock::now() < fStart + LongRun);
}

void TTrial::Count(const std::string& what, std::int64_t amount)
{
    const std::lock_guard lock(fLock);
    fCounts[what] += amount;
}

std::int64_t TTrial::CountOf(const std::string& what)
{
    const std::lock_guard lock(fLock);
    return fCounts[what];
}

} // namespace kestu::test
