#pragma once

#include <cstdint>
#include <string>

namespace kestu::platform {

struct TVersion {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Release = 0;
    std::uint16_t Build = 0;
};

/// The build's version, which on Windows is also in the module's version resource.
TVersion GetPluginVersion();

/// "1.0.0.0"
std::string GetPluginVersionText();

/// The system and processor that this module was built for: "Windows 32-bit (x86)", "Linux 64-bit (x86-64)".
std::string GetPlatformName();
/// "x86", "x86-64"
std::string GetProcessorName();

} // namespace kestu::platform
