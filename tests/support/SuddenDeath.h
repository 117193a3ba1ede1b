#pragma once

#include <string>

namespace kestu::test {

/// Ends the process as a crash would: no thread gets to finish anything.
[[noreturn]] void KillThisProcess();

/// Runs this program again with one argument, and answers whether it ended in `KillThisProcess`.
bool IsKilledWhenRunWith(const std::string& argument);

} // namespace kestu::test
