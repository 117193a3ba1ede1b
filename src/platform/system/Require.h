#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kestu::platform {

/// A caller broke a promise that an operation relies on. It is an exception because an abort would end the host.
class EAssertionFailed : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Raises EAssertionFailed, naming the calling file and line, unless the condition holds.
inline void Require(bool condition, std::string_view file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (!condition)
        throw EAssertionFailed("Assertion failure (" + std::string(file.substr(file.find_last_of("/\\") + 1)) +
                               ", line " + std::to_string(line) + ")");
}

} // namespace kestu::platform
