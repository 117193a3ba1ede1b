/*
 * Walks the kit folders from the options and builds one tree for each that exists, leaving out
 * branches without kits.
 */
#include "editor/menus/KitFolders.h"

#include "kitfiles/KitFormat.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

#include <set>

namespace kestu::editor {

using namespace platform;

namespace {

TKitFolder ReadKitFolder(std::string caption, const std::string& path, std::set<TFileIdentity>& visited)
{
    TKitFolder folder{.Caption = std::move(caption)};
    const auto identity = FileIdentity(path);
    // A folder that cannot be identified or was already read comes back empty, and the caller
    // drops it. This also stops links that lead back to a parent from recursing without end.
    if (!identity || !visited.insert(*identity).second)
        return folder;

    const shared::TFolderListing listing = shared::ListFolderContents(path);
    std::set<std::string> samplesFolders;
    for (const std::string& name : listing.Files) {
        if (std::string file = JoinPath(path, name); kitfiles::IsDrumKitFile(file))
            folder.Kits.push_back(std::move(file));
        // Done for every file, not just kits, and without regard to case: "Funk.txt" hides a
        // folder named "FUNK Samples".
        samplesFolders.insert(FoldCase(shared::ExtractFileNameNoExt(name) + " Samples"));
    }
    for (const std::string& name : listing.Folders) {
        if (samplesFolders.contains(FoldCase(name)))
            continue;
        TKitFolder below = ReadKitFolder("[" + name + "]", JoinPath(path, name), visited);
        if (!below.Kits.empty() || !below.Folders.empty())
            folder.Folders.push_back(std::move(below));
    }
    return folder;
}

} // namespace

std::vector<TKitFolder> ReadKitFolders()
{
    std::vector<TKitFolder> roots;
    for (const shared::TTextInfo& root : shared::GetGlobals().DrumKitDirsInUse()) {
        // A new set for each root, so a folder reachable from two roots appears under both.
        std::set<TFileIdentity> visited;
        if (!root.Name.empty() && DirectoryExists(root.Info))
            roots.push_back(ReadKitFolder(root.Name, root.Info, visited));
    }
    return roots;
}

} // namespace kestu::editor
