/*
 * Overwrites the variable in this process, or removes it when the value is empty.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>

namespace kestu::test {

void TScopedEnvironment::Set(const std::string& value) const
{
    if (value.empty())
        unsetenv(fName.c_str());
    else
        setenv(fName.c_str(), value.c_str(), 1);
}

} // namespace kestu::test
