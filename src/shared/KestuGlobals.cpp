#include "shared/KestuGlobals.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <memory>

namespace kestu::shared {

using namespace platform;

namespace {

std::string OptionsFileName(const TGlobalDirectories& directories)
{
    return JoinPath(directories.KestuDataDir, "Kestu.options");
}

// Local to a function, so that it outlives whichever static object first asks for the settings.
std::unique_ptr<TKestuGlobals>& TheGlobals()
{
    static std::unique_ptr<TKestuGlobals> globals;
    return globals;
}

} // namespace

TKestuGlobals::TKestuGlobals(std::string_view pluginDirectory)
    : Directories(pluginDirectory), ShowDebugMenu(FileExists(Directories.KestuVstDir + "ShowDebugMenu.txt"))
{
    if (const std::string fileName = OptionsFileName(Directories); ShortcutExists(fileName)) {
        try {
            fSaveOptions = Options.Load(fileName);
        } catch (const std::exception&) {
            // Without the memory to read it, the file is left for a later load to read whole.
            fSaveOptions = false;
        }
    } else {
        Options.AutoSetOptions();
    }

    if (Options.GetNumberOfDrumKitDirs() == 0 && DirectoryExists(Directories.DefaultDrumKitDir))
        Options.AddDrumKitDir("Drum Kits", Directories.DefaultDrumKitDir);
    if (Options.GetNumberOfSampleDirs() == 0 && DirectoryExists(Directories.DefaultSampleDir))
        Options.AddSampleDir("Samples", Directories.DefaultSampleDir);
}

TKestuGlobals::~TKestuGlobals()
{
    try {
        if (fSaveOptions && DirectoryExists(Directories.KestuDataDir))
            Options.Save(OptionsFileName(Directories));
    } catch (const std::exception&) {
        // The module is unloading, and there is nobody left to tell.
    }
}

TKestuGlobals& GetGlobals()
{
    if (!TheGlobals())
        ResetGlobals(GetPluginDirectory());
    return *TheGlobals();
}

void ResetGlobals(std::string_view pluginDirectory)
{
    FreeGlobals();
    TheGlobals() = std::make_unique<TKestuGlobals>(pluginDirectory);
}

void FreeGlobals()
{
    TheGlobals().reset();
}

} // namespace kestu::shared
