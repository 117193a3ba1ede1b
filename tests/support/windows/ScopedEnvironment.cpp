/*
 * Sets the variable through the wide-character call, where a null value deletes it.
 */
#include "support/ScopedEnvironment.h"

#include "platform/windows/Win32.h"

namespace kestu::test {

void TScopedEnvironment::Set(const std::string& value) const
{
    SetEnvironmentVariableW(platform::Widen(fName).c_str(), value.empty() ? nullptr : platform::Widen(value).c_str());
}

} // namespace kestu::test
