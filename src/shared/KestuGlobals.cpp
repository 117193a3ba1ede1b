/*
 * Owns the one set of shared settings from its first use until it is freed. The constructor finds
 * the folders, loads the options and fills empty folder lists with the standard folders; the
 * destructor saves the options. fSaveOptions links the two: when loading says that the file must
 * not be written over, nothing is saved at the end.
 */
#include "shared/KestuGlobals.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <memory>
#include <optional>

namespace kestu::shared {

using namespace platform;

namespace {

constexpr std::string_view DefaultDrumKitsName = "Drum Kits";
constexpr std::string_view DefaultSamplesName = "Samples";

std::string OptionsFileName(const TGlobalDirectories& directories)
{
    return JoinPath(directories.KestuDataDir, "Kestu.options");
}

TTextInfoBundle FoldersInUse(const TTextInfoBundle& listed, std::string_view ownName, const std::string& own)
{
    TTextInfoBundle inUse;
    std::optional<std::size_t> placeOfTheFirstGone;
    bool ownIsListed = false;
    for (const TTextInfo& folder : listed) {
        if (DirectoryExists(folder.Info)) {
            inUse.push_back(folder);
            ownIsListed |= IsSameFile(folder.Info, own);
        } else if (!placeOfTheFirstGone) {
            // The size so far is the place among the folders that remain: for A, a missing X and B
            // it is 1, so the own folder goes between A and B. Later missing ones are just left
            // out.
            placeOfTheFirstGone = inUse.size();
        }
    }
    if (placeOfTheFirstGone && !ownIsListed && DirectoryExists(own))
        inUse.insert(inUse.begin() + static_cast<std::ptrdiff_t>(*placeOfTheFirstGone), {std::string(ownName), own});
    return inUse;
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
        // With no file to load, saving stays on, so the destructor can write the first one.
        Options.AutoSetOptions();
    }

    if (Options.GetNumberOfDrumKitDirs() == 0 && DirectoryExists(Directories.DefaultDrumKitDir))
        Options.AddDrumKitDir(DefaultDrumKitsName, Directories.DefaultDrumKitDir);
    if (Options.GetNumberOfSampleDirs() == 0 && DirectoryExists(Directories.DefaultSampleDir))
        Options.AddSampleDir(DefaultSamplesName, Directories.DefaultSampleDir);
}

TKestuGlobals::~TKestuGlobals()
{
    // An exception that left the destructor would end the whole process.
    try {
        if (fSaveOptions && DirectoryExists(Directories.KestuDataDir))
            Options.Save(OptionsFileName(Directories));
    } catch (const std::exception&) {
        // The module is unloading, and there is nobody left to tell.
    }
}

TTextInfoBundle TKestuGlobals::DrumKitDirsInUse() const
{
    // Get gives a copy, so the disk is asked without holding the list's lock.
    return FoldersInUse(Options.DrumKitDirs.Get(), DefaultDrumKitsName, Directories.DefaultDrumKitDir);
}

TTextInfoBundle TKestuGlobals::SampleDirsInUse() const
{
    return FoldersInUse(Options.SampleDirs.Get(), DefaultSamplesName, Directories.DefaultSampleDir);
}

TKestuGlobals& GetGlobals()
{
    if (!TheGlobals())
        ResetGlobals(GetPluginDirectory());
    return *TheGlobals();
}

void ResetGlobals(std::string_view pluginDirectory)
{
    // The old settings must go first, as their destructor may save the very file that the new
    // constructor reads.
    FreeGlobals();
    TheGlobals() = std::make_unique<TKestuGlobals>(pluginDirectory);
}

void FreeGlobals()
{
    TheGlobals().reset();
}

} // namespace kestu::shared
