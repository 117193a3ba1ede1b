#pragma once

#include "shared/KestuGlobals.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace kestu::test {

/// Fresh process-wide settings for one test: the module seems to lie in Folder, with an empty "Kestu Data" beside it
/// and "Temp" as the temporary folder. Declare it before whatever uses the settings.
class TScopedGlobals {
public:
    TScopedGlobals() { shared::ResetGlobals(Folder.Path()); }
    ~TScopedGlobals() { shared::FreeGlobals(); }

    const TTempFolder Folder;
    const std::string DataDir = Folder.MakeFolder("Kestu Data");

private:
    TScopedEnvironment fTemp{"TEMP", Folder.MakeFolder("Temp")};
};

} // namespace kestu::test
