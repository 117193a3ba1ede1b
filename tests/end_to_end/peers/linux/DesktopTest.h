#pragma once

#include "Hand.h"
#include "end_to_end/hostile/Mischief.h"
#include "host/EditorFrame.h"
#include "support/linux/VirtualDisplay.h"

namespace kestu::test {

/// The built module with its skin, on an X server of the test's own. It can start no program, and its home and
/// temporary folders lie in the test's.
class TDesktopTest : public TModuleTest {
protected:
    TDesktopTest() { Installed.CopyShippedData(); }

    ~TDesktopTest() override
    {
        Installed.Unload();
        ExpectNoBugReport(Installed);
    }

    TVirtualDisplay Display;

private:
    // Without any PATH, the system's own folders would be searched.
    TScopedEnvironment fPath{"PATH", Installed.Folder.MakeFolder("No Programs")};
    TScopedEnvironment fHome{"HOME", Installed.Folder.MakeFolder("Home")};
    TScopedEnvironment fTemp{"TEMP", Installed.Folder.MakeFolder("Temp")};
    TScopedEnvironment fDataHome{"XDG_DATA_HOME", ""};
    TScopedEnvironment fCacheHome{"XDG_CACHE_HOME", ""};
};

} // namespace kestu::test
