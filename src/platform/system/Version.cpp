/*
 * Reports the version, system and processor that were fixed when the module was compiled, so
 * nothing here examines the running machine.
 */
#include "platform/system/Version.h"

#include "platform/system/Environment.h"

namespace kestu::platform {
namespace {

#if defined(__x86_64__)
constexpr std::string_view ProcessorName = "x86-64";
#elif defined(__i386__)
constexpr std::string_view ProcessorName = "x86";
#else
constexpr std::string_view ProcessorName = "unknown";
#endif

} // namespace

TVersion GetPluginVersion()
{
    // The macro has to expand to at most four comma-separated numbers, in the order of TVersion's
    // fields; the braces reject a constant above 65535.
    return {KESTU_VERSION};
}

std::string GetPluginVersionText()
{
    const auto [major, minor, release, build] = GetPluginVersion();
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release) + "." +
           std::to_string(build);
}

std::string GetPlatformName()
{
    return std::string(SystemName) + " " + std::to_string(sizeof(void*) * 8) + "-bit (" + GetProcessorName() + ")";
}

std::string GetProcessorName()
{
    return std::string(ProcessorName);
}

} // namespace kestu::platform
