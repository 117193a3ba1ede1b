#include "platform/windows/UnwindTables.h"
#include "plugin/Entry.h"

// There is no DllMain. The module sets itself up in the first call here, when the loader's lock is no longer held.
extern "C" kestu::platform::AEffect* VSTPluginMain(kestu::platform::TAudioMaster audioMaster)
{
    kestu::platform::EnsureUnwindTables();
    return kestu::plugin::CreateEffect(audioMaster);
}
