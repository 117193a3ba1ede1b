/*
 * Looks for a sample in widening circles. FileFound first tries the path as stored, the kit's
 * folders and the folders of earlier finds, then walks the search paths, and only then asks the
 * user. Each answer feeds the next search: a folder the user names joins the search paths, and the
 * folder of a file that is found joins the previous locations. The static methods at the end
 * translate between native paths and stored ones, in which a macro stands for the kit's folder.
 * The lists are read as copies, so the disk and the user are waited for without a lock.
 */
#include "shared/FileFinder.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"
#include "shared/ScopeGuard.h"

#include <algorithm>

namespace kestu::shared {

using namespace platform;

namespace {

constexpr std::string_view DrumKitMacro = "{DrumKit}";

constinit TRelaxed<bool> IgnoreAllMissingFiles;

std::optional<std::string> ExistingFile(const std::string& path)
{
    auto found = FindStoredPath(path);
    return found && FileExists(*found) ? found : std::nullopt;
}

std::vector<std::string> NewestFirst(std::vector<std::string> folders)
{
    std::ranges::reverse(folders);
    return folders;
}

std::string BareName(std::string_view stored)
{
    // The macro has no separator after it, so one is put in its place: "{DrumKit}kick.wav" would
    // otherwise count as a file name as a whole, and the answer here is "kick.wav".
    return ExtractFileName(TFileFinder::ExpandDrumKitMacro(FromStoredPath(stored), std::string(1, PathSeparator)));
}

void AddOnce(TGuarded<std::vector<std::string>>& folders, const std::string& folder)
{
    folders.Update([&](auto& list) {
        // The look and the adding share one Update, so that two threads cannot both add the
        // folder. Spellings are compared exactly.
        if (std::ranges::find(list, folder) == list.end())
            list.push_back(folder);
    });
}

} // namespace

TFileFinder::TFileFinder()
{
    // The flag belongs to the process, so making a finder lets the others ask again too.
    SetIgnoreAll(false);
}

void TFileFinder::SetBaseFilePath(std::string_view folder)
{
    // Paths are built by putting text straight after the base, so the separator must already be
    // there.
    fBaseFilePath = IncludeTrailingSeparator(folder);
}

bool TFileFinder::IgnoreAll()
{
    return IgnoreAllMissingFiles;
}

void TFileFinder::SetIgnoreAll(bool ignore)
{
    IgnoreAllMissingFiles = ignore;
}

void TFileFinder::AddSearchPath(std::string_view dir)
{
    fSearchPaths.Update([dir](auto& folders) { folders.emplace_back(dir); });
}

void TFileFinder::InvalidateSearchParameters()
{
    fSearchPaths = std::vector<std::string>();
    fPreviousLocations = std::vector<std::string>();
    SetIgnoreAll(false);
}

bool TFileFinder::FileFound(std::string& fileName)
{
    // The caller's path changes only on success; after a failure it still holds the stored form.
    auto found = FindWithoutAsking(fileName);
    if (!found)
        found = AskUser(fileName);
    if (found)
        fileName = *found;
    return found.has_value();
}

std::optional<std::string> TFileFinder::FindWithoutAsking(const std::string& stored)
{
    const std::string base = BaseFilePath();
    const std::string name = BareName(stored);

    // A relative path belongs to the kit's folder, not to whichever folder is the host's current one.
    const bool standsAlone = base.empty() || IsAbsoluteStoredPath(stored);
    if (standsAlone && FileExists(stored))
        return stored;

    // The order is the order of preference, and nothing here has touched the disk yet.
    std::vector<std::string> places{standsAlone ? FromStoredPath(stored) : ResolveRelativePath(stored, base)};
    if (!base.empty()) {
        // For a kit "Rock" in "/Kits/" and the file "kick.wav", this is "/Kits/Rock
        // Samples/kick.wav".
        places.push_back(JoinPath(base + DrumKitName() + " Samples", name));
        if (FindIgnoringCase(stored, DrumKitMacro) != stored.npos)
            places.push_back(CanonicalizePath(ExpandDrumKitMacro(FromStoredPath(stored), base)));
    }
    // Samples of one kit tend to lie together, so the folder of the latest find is tried first, by
    // name alone.
    for (const std::string& folder : NewestFirst(fPreviousLocations.Get()))
        places.push_back(JoinPath(folder, name));
    for (const std::string& place : places)
        if (auto found = ExistingFile(place))
            return found;

    // Walking whole trees is slow, so it comes after every single place has failed. A find here is
    // remembered by SearchFolder, which spares its neighbours the walk.
    for (const std::string& folder : NewestFirst(fSearchPaths.Get()))
        if (std::string found = SearchFolder(folder, name, true); !found.empty())
            return found;
    return std::nullopt;
}

std::optional<std::string> TFileFinder::AskUser(const std::string& stored)
{
    // This copy of the shared pointer keeps the prompt alive through the dialogs, even if
    // SetPrompt replaces it meanwhile.
    const auto prompt = fPrompt.Get();
    const std::string shown = FindIgnoringCase(stored, DrumKitMacro) == stored.npos
                                  ? stored
                                  : ExpandDrumKitMacro(FromStoredPath(stored), BaseFilePath());
    // A cancelled dialog or a fruitless search leaves the path empty and puts the question again.
    // The loop ends with a file that exists, with mfIgnore, or when the flag is set, here or on
    // another thread.
    while (prompt && !IgnoreAll()) {
        std::string found;
        switch (prompt->AskAboutMissingFile(shown, CurrentPad(), CurrentLayer())) {
        case mfOpen:
            found = prompt->ChooseFile(BaseFilePath());
            if (!found.empty())
                RememberFolderOf(found);
            break;
        case mfSearch:
            if (const std::string folder = prompt->ChooseFolder(); !folder.empty()) {
                found = SearchFolder(folder, BareName(stored), true);
                // The folder is kept even when this file was not in it, since later files may be.
                AddOnce(fSearchPaths, folder);
            }
            break;
        case mfIgnoreAll: SetIgnoreAll(true); break;
        case mfIgnore: return std::nullopt;
        }
        if (FileExists(found))
            return found;
    }
    return std::nullopt;
}

std::string TFileFinder::SearchFolder(std::string_view folder, std::string_view fileName, bool recursive)
{
    if (folder.empty() || fileName.empty())
        return {};

    const auto prompt = fPrompt.Get();
    TSearchCallback showFolder;
    if (prompt) {
        // Pads and layers count from 0 inside and from 1 for the user: pad 0, layer 1 shows as
        // "Pad 1, Layer 2".
        prompt->BeginSearch("Pad " + std::to_string(CurrentPad() + 1) + ", Layer " +
                            std::to_string(CurrentLayer() + 1) + ": " + std::string(fileName));
        showFolder = [&](const std::string& entered) { prompt->UpdateSearchPath(entered); };
    }
    // The guard ends the progress display on every way out, an exception from the search included.
    const TScopeGuard hideProgress([&] {
        if (prompt)
            prompt->EndSearch();
    });

    std::string found = SearchFileRecursive(folder, fileName, recursive, showFolder);
    if (!found.empty())
        RememberFolderOf(found);
    return found;
}

void TFileFinder::RememberFolderOf(std::string_view fileName)
{
    // Appending keeps the newest folder last, which is the order that NewestFirst turns round.
    fPreviousLocations.Update([fileName](auto& folders) { folders.push_back(ExtractFilePath(fileName)); });
}

void TFileFinder::MakePathRelative(std::string& fileName, std::string_view baseFolder)
{
    // The letter case is ignored only where that leads to the same folder: on Linux "kits" and "Kits" are two.
    const std::string base = IncludeTrailingSeparator(baseFolder);
    const std::string start = fileName.substr(0, base.size());
    // The comparison must precede the second substr, which throws when the path is shorter than
    // the base.
    if (base.empty() || FoldCase(start) != FoldCase(base) || !IsStorableRelativePath(fileName.substr(base.size())))
        return;
    // A start that differs in case still counts as the base when no such folder exists here or
    // when both names lead to one folder. With the base "/Kits/", the path "/Kits/Snares/a.wav"
    // keeps "Snares/a.wav" after the macro.
    if (start == base || !DirectoryExists(start) || IsSameFile(start, base))
        fileName = std::string(DrumKitMacro) + ToStoredPath(fileName.substr(base.size()));
}

std::string TFileFinder::WhereNamed(std::string_view stored, std::string_view base)
{
    const bool namesKitFolder = FindIgnoringCase(stored, DrumKitMacro) != stored.npos;
    if (stored.empty() || base.empty())
        return namesKitFolder ? std::string(stored) : FromStoredPath(stored);
    if (namesKitFolder)
        return CanonicalizePath(ExpandDrumKitMacro(FromStoredPath(stored), base));
    return IsAbsoluteStoredPath(stored) ? FromStoredPath(stored) : ResolveRelativePath(stored, base);
}

std::string TFileFinder::ExpandDrumKitMacro(std::string_view path, std::string_view folder)
{
    std::string expanded(path);
    // The folder must bring its own trailing separator: "{DrumKit}a.wav" with "/Kits/" gives
    // "/Kits/a.wav". A path without the macro comes back as it is.
    if (const std::size_t place = FindIgnoringCase(path, DrumKitMacro); place != path.npos)
        expanded.replace(place, DrumKitMacro.size(), folder);
    return expanded;
}

} // namespace kestu::shared
