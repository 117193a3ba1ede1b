/*
 * Sets up what the instances of the plug-in share on the first call of Get and saves it again at
 * unload. The constructor takes the module's identity from its file name, hands the crash reporter
 * two functions that supply the report's path and build details, then makes the globals and reads
 * the MIDI map. The destructor saves the map before it frees the globals.
 */
#include "plugin/PluginModule.h"

#include "instrument/KestuMidiMap.h"
#include "instrument/ModuleIdentity.h"
#include "platform/system/Environment.h"
#include "platform/system/Paths.h"
#include "platform/system/Version.h"
#include "platform/vst/VstRecords.h"
#include "shared/KestuGlobals.h"

namespace kestu::plugin {

namespace {

instrument::TModuleIdentity OwnIdentity()
{
    return instrument::IdentityOfModule(shared::GetPluginFileName());
}

std::string BugReportFile()
{
    // Without a debug folder the answer is empty, not a file name that lacks its folder.
    const std::string folder = shared::GetGlobals().Directories.DebugDataDir();
    return folder.empty() ? "" : platform::JoinPath(folder, "Kestu Bug Report.txt");
}

platform::TReportSection AddBuildDetailsToBugReport()
{
    return {"Build Details",
            {
                "Application Name: " + OwnIdentity().ProductName,
                "Module: " + shared::GetPluginFileName(),
                "Module File Version: " + platform::GetPluginVersionText(),
                "Host: " + shared::GetHostExeName(),
                "Host File Version: " + platform::GetHostExeVersionText(),
                "Platform: " + platform::GetPlatformName(),
                "CPU: " + platform::GetProcessorName(),
            }};
}

} // namespace

TPluginModule& TPluginModule::Get()
{
    // A local static is made once even when two threads arrive together: the second waits until
    // the constructor has finished.
    static TPluginModule module;
    return module;
}

TPluginModule::TPluginModule()
    : ProductName(OwnIdentity().ProductName), UniqueID(platform::FourCharacterCode(OwnIdentity().VstUniqueID)),
      CrashReporter(BugReportFile, AddBuildDetailsToBugReport)
{
    platform::KeepLibrariesResident();
    // Statics go in the reverse order of their making, so whatever the destructor needs is made here.
    shared::GetGlobals();
    instrument::SharedMidiMap();
    instrument::LoadSharedMidiMap();
}

TPluginModule::~TPluginModule()
{
    instrument::SaveSharedMidiMap();
    shared::FreeGlobals();
}

} // namespace kestu::plugin
