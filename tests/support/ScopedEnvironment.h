#pragma once

#include <string>

namespace kestu::test {

/// Gives an environment variable a value for as long as it lives. An empty value unsets it.
class TScopedEnvironment {
public:
    TScopedEnvironment(std::string name, const std::string& value);
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;
    ~TScopedEnvironment();

private:
    std::string fName;
    std::string fOldValue;
};

} // namespace kestu::test
