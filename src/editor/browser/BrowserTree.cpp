/*
 * Keeps a tree of folders and files in which every node carries its TBrowserNodeData as bytes.
 * Children exist only while their folder is open: expanding reads one level from disk and
 * collapsing deletes it, so reopening a folder shows its present contents. The selection methods
 * decode the node data to get paths, and MoveSelectionTo reduces the selection to one node.
 */
#include "editor/browser/BrowserTree.h"

#include "kitfiles/KitFormat.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace kestu::editor {

using controls::TETNode;

namespace {

// The row height that goes with each font size; the first entry is the one a new tree starts with.
constexpr struct {
    int FontSize, Height;
} BrowserRowHeights[] = {{7, 12}, {8, 14}, {9, 16}};

void FillNode(TETNode& node, const TBrowserNodeData& data)
{
    node.SetCaption(data.Name);
    node.Data = data.ToBytes();
}

} // namespace

TBrowserTree::TBrowserTree()
{
    ChildIndent = 4;
    SetDefaultNodeHeight(BrowserRowHeights[0].Height);
    // The children are made while permission is being asked, so they are there before the node
    // opens. Files refuse to expand.
    OnAllowExpand = [this](TETNode& node, bool& allowed) {
        const TBrowserNodeData data = DataOf(node);
        allowed = data.Kind == nkFolder;
        if (allowed)
            ReadFolder(node, data.Folder);
    };
    OnAllowCollapse = [](TETNode& node, bool& allowed) { allowed = DataOf(node).Kind == nkFolder; };
    // Without this, the next expansion would add the same children a second time.
    OnCollapsed = [this](TETNode& node) {
        if (node.HasChildren())
            DeleteChildNodes(node);
    };
}

// Goes by the extension alone and does not open the file. An unknown extension gives an empty
// name.
std::string_view TBrowserTree::IconNameOf(const TETNode& node)
{
    const TBrowserNodeData data = DataOf(node);
    if (data.Kind == nkFolder)
        return node.Expanded() ? "FolderOpened" : "FolderClosed";
    const std::string extension = platform::ExtractFileExt(data.Name);
    if (kitfiles::IsAudioFileExt(extension))
        return "WaveIcon";
    if (kitfiles::IsCellFileExt(extension))
        return "CellIcon";
    return kitfiles::IsDrumKitFileExt(extension) ? "DrumKitIcon" : "";
}

// A folder that does not exist is skipped silently. The separator is added because child paths are
// formed by plain joining.
void TBrowserTree::AddSampleDirectory(const std::string& directoryName, const std::string& directoryPath)
{
    if (!platform::DirectoryExists(directoryPath))
        return;
    FillNode(CreateRootNode(), {directoryName, platform::IncludeTrailingSeparator(directoryPath), nkFolder});
    CalcTreeDimensions();
}

std::vector<TBrowserNodeData> TBrowserTree::Roots() const
{
    std::vector<TBrowserNodeData> roots;
    for (const TETNode* root = GetFirstNode(); root; root = GetNextSibling(*root))
        roots.push_back(DataOf(*root));
    return roots;
}

// Only the roots need collapsing, as deleting their children takes the open folders below with
// them.
void TBrowserTree::CollapseAll()
{
    for (TETNode* root = GetFirstNode(); root; root = GetNextSibling(*root))
        DoCollapse(*root);
    SelectNone();
}

// A size that is not in the table, such as 10, changes nothing.
void TBrowserTree::SetBrowserFontSize(int size)
{
    for (const auto& row : BrowserRowHeights)
        if (row.FontSize == size) {
            SetFontSize(size);
            SetDefaultNodeHeight(row.Height);
            CalcTreeDimensions();
        }
}

std::string TBrowserTree::SelectedFile() const
{
    if (!Selected())
        return {};
    const TBrowserNodeData data = DataOf(*Selected());
    return data.Kind == nkFile ? data.Path() : std::string();
}

// Gives the paths for which FileExists holds at the time of the call, so the result may be shorter
// than the selection.
std::vector<std::string> TBrowserTree::SelectedFiles() const
{
    std::vector<std::string> files;
    for (int index = 0; index < SelectedCount(); ++index)
        if (std::string path = DataOf(*GetSelected(index)).Path(); platform::FileExists(path))
            files.push_back(std::move(path));
    return files;
}

// A null node leaves the selection alone, which lets callers pass on the result of a search that
// found nothing.
void TBrowserTree::MoveSelectionTo(TETNode* node)
{
    if (!node)
        return;
    SelectNone();
    SetSelected(node);
    ScrollIntoView(node);
}

// Reads one level only; sub-folders are read when they are expanded themselves.
void TBrowserTree::ReadFolder(TETNode& node, const std::string& folder)
{
    for (const TBrowserNodeData& child : ListBrowserFolder(folder))
        FillNode(CreateNode(node), child);
}

} // namespace kestu::editor
