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

std::vector<std::string> KitsAmong(const std::string& folder, const std::vector<std::string>& names)
{
    std::vector<std::string> kits;
    for (const std::string& name : names)
        if (std::string path = JoinPath(folder, name); kitfiles::IsDrumKitFile(path))
            kits.push_back(std::move(path));
    return kits;
}

TKitFolder ReadKitFolder(std::string caption, const std::string& path, std::set<TFileIdentity>& visited)
{
    TKitFolder folder{.Caption = std::move(caption)};
    const auto identity = FileIdentity(path);
    if (!identity || !visited.insert(*identity).second)
        return folder;

    const shared::TFolderListing listing = shared::ListFolderContents(path);
    folder.Kits = KitsAmong(path, listing.Files);

    std::set<std::string> samplesFolders;
    for (const std::string& name : listing.Files)
        samplesFolders.insert(FoldCase(shared::ExtractFileNameNoExt(name) + " Samples"));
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
    for (const shared::TTextInfo& root : shared::GetGlobals().Options.DrumKitDirs.Get()) {
        std::set<TFileIdentity> visited;
        if (!root.Name.empty() && DirectoryExists(root.Info))
            roots.push_back(ReadKitFolder(root.Name, root.Info, visited));
    }
    return roots;
}

std::vector<std::string> KitFilesOf(const std::string& folder)
{
    return KitsAmong(folder, shared::ListFolderContents(folder).Files);
}

} // namespace kestu::editor
