#pragma once

#include "platform/system/CrashReporter.h"

#include <mutex>
#include <string>

namespace kestu::plugin {

/// What the module holds from its first use until it is unloaded. Nothing is done while the system loads it: Windows
/// holds its loader lock then, and the search for the data folder needs the shell.
class TPluginModule {
public:
    /// The first call reads the options and the MIDI-learn map; both are saved as the module unloads.
    static TPluginModule& Get();

    TPluginModule(const TPluginModule&) = delete;
    TPluginModule& operator=(const TPluginModule&) = delete;

    /// "Kestu", or "Kestu 4 Out" for a copy that is named so.
    const std::string ProductName;
    const std::int32_t UniqueID;

    /// Serialises the dispatcher calls of all instances. Recursive, because hosts call back in from their callbacks.
    std::recursive_mutex DispatcherLock;
    platform::TCrashReporter CrashReporter;

private:
    TPluginModule();
    ~TPluginModule();
};

} // namespace kestu::plugin
