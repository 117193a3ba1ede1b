#pragma once

#include "shared/Guarded.h"

#include <string>
#include <string_view>

namespace kestu::shared {

/// The module's file name, without its folder.
std::string GetPluginFileName();

/// The module's folder, with a trailing separator.
std::string GetPluginDirectory();

std::string GetHostExeName();

/// Seeks the data folder beside the module, then where a shortcut, a pointer file or the registry says that it is.
/// Empty when there is none. Never raises.
std::string FindDataDir(std::string_view pluginDirectory);

/// The standard folders, settled once. The sub-folders are named whether or not they exist.
class TGlobalDirectories {
public:
    explicit TGlobalDirectories(std::string_view pluginDirectory);

    const std::string KestuVstDir;  ///< With a trailing separator.
    const std::string KestuDataDir; ///< Empty when none was found.
    const std::string DefaultDrumKitDir;
    const std::string DefaultSampleDir;
    const std::string TriggerMapDir;
    const std::string KestuSkinsDir;
    const std::string ErrorReportDir;
    const std::string TempDir;

    /// Whether a search finds a data folder now.
    bool DataDirExists() const;

    /// The first place for crash reports that can be written to, or empty.
    std::string DebugDataDir() const;

private:
    mutable TGuarded<std::string> fDebugDataDir;
};

} // namespace kestu::shared
