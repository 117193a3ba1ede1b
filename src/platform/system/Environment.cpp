#include "platform/system/Environment.h"

#include "platform/system/Paths.h"

namespace kestu::platform {

std::string ReadFolderVariable(std::string_view name)
{
    std::string value = ReadEnvironmentVariable(name);
    return IsAbsolutePath(value) ? value : "";
}

} // namespace kestu::platform
