#pragma once

#include "shared/GlobalDirectories.h"
#include "shared/KestuOptions.h"
#include "shared/WorkAroundPolicies.h"

namespace kestu::shared {

/// What is known of the host. The last instance to write wins.
struct THostProperties {
    TGuarded<std::string> HostName;
    TRelaxed<int> HostVersion;
    TGuarded<std::string> HostProjectPath;
    TGuarded<std::string> DetectedHostName;
};

/// The settings that all instances in a process share. It reads the options when it is made, and saves them into
/// the data folder when it goes, unless the options file there could not be read (see TSettingsFile).
class TKestuGlobals {
public:
    explicit TKestuGlobals(std::string_view pluginDirectory);
    TKestuGlobals(const TKestuGlobals&) = delete;
    TKestuGlobals& operator=(const TKestuGlobals&) = delete;
    ~TKestuGlobals();

    const TGlobalDirectories Directories;
    THostProperties HostProperties;
    TWorkAroundPolicies WorkAroundPolicies;
    TKestuOptions Options;
    const bool ShowDebugMenu;

    /// The kit and sample folders to show: those of the options' lists that exist. When one of them is gone, as when
    /// a data folder was moved or copied whole, the data folder's own "Drum Kits" or "Samples" takes the place of the
    /// first that is gone, unless a listed one is that folder. The lists stay as the user made them, so that a folder
    /// that comes back, such as a drive mounted again, is shown again.
    TTextInfoBundle DrumKitDirsInUse() const;
    TTextInfoBundle SampleDirsInUse() const;

private:
    bool fSaveOptions = true;
};

/// The process's settings, made on first use. That first use must come before a second thread does.
TKestuGlobals& GetGlobals();

/// Makes the settings anew as if the module lay in another folder. Nothing may be using the old ones.
void ResetGlobals(std::string_view pluginDirectory);

/// Saves the options and frees the settings, as the module unloads.
void FreeGlobals();

} // namespace kestu::shared
