#pragma once

#include "platform/system/Environment.h"

namespace kestu::test {

/// Gives an environment variable a value for as long as it lives. An empty value unsets it.
class TScopedEnvironment {
public:
    TScopedEnvironment(std::string name, const std::string& value) : fName(std::move(name)) { Set(value); }
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;
    ~TScopedEnvironment() { Set(fOldValue); }

private:
    void Set(const std::string& value) const;

    std::string fName;
    std::string fOldValue = platform::ReadEnvironmentVariable(fName);
};

} // namespace kestu::test
