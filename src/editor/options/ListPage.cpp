/*
 * Edits a list of named paths that the page holds as its own copy. The buttons and the name field
 * change that copy, and the list box is then refilled from it, so a line's index is also the index
 * of its entry. The owner collects the result through Entries, and dropping the page drops the
 * edits.
 */
#include "editor/options/ListPage.h"

#include "editor/commands/FileChoosers.h"
#include "forms/Button.h"
#include "forms/FileDialogs.h"
#include "forms/Label.h"
#include "forms/Prompts.h"
#include "platform/system/Environment.h"
#include "shared/FileUtils.h"

namespace kestu::editor {

using namespace forms;
using shared::TTextInfo;

namespace {

/// The path is empty when the user cancels.
TTextInfo ChooseProgramEntry(TWindowHandle parent)
{
    TxpFileOpenDialog dialog;
    // The filter is set only where programs have a file extension. Elsewhere it would hide them.
    if (!platform::ProgramExtension.empty())
        dialog.Filter = "Executable files (*.exe)|*.EXE";
    dialog.Execute(parent);
    return {shared::ExtractFileNameNoExt(dialog.FileName), dialog.FileName};
}

} // namespace

TListPage::TListPage(TListKind kind, shared::TTextInfoBundle entries) : fKind(kind), fEntries(std::move(entries))
{
    SetAlign(alClient);
    AddAt<TLabel>(27, 14, 200, 18, kind == lkFolders ? "Directory:" : "Editor:");
    AddAt<TLabel>(27, 227, 78, 21, "Display Name:");
    AddAt<TButton>(27, 272, 75, 25, "Add New").OnClick = [this] { AddNewButtonClick(); };
    AddAt<TButton>(108, 272, 75, 25, "Delete").OnClick = [this] { DeleteButtonClick(); };
    AddAt<TButton>(189, 272, 75, 25, "Rename").OnClick = [this] { RenameButtonClick(); };

    fPaths.OnSelect = [this] { RefreshList(); };
    // Typing renames the selected entry at once. The list needs no refresh, as it shows paths and
    // not names.
    fDisplayName.OnChange = [this] {
        if (TTextInfo* entry = SelectedEntry())
            entry->Name = fDisplayName.Text();
    };
    RefreshList();
}

// The pointer leads into fEntries, so adding or erasing an entry can make it invalid. Ask again
// after such a change.
TTextInfo* TListPage::SelectedEntry()
{
    const int index = fPaths.ItemIndex();
    return index >= 0 && index < std::ssize(fEntries) ? &fEntries[static_cast<std::size_t>(index)] : nullptr;
}

void TListPage::RefreshList()
{
    std::vector<std::string> paths;
    for (const TTextInfo& entry : fEntries)
        paths.push_back(entry.Info);
    // A new count means an entry was added or deleted, so the old index may point to another entry
    // and is dropped. After a rename the count is equal and the selection stays. This must precede
    // SetItems, while the box still has its old count.
    if (std::ssize(paths) != fPaths.Count())
        fPaths.SetItemIndex(-1);
    fPaths.SetItems(std::move(paths));
    fDisplayName.SetText(SelectedEntry() ? SelectedEntry()->Name : "");
}

void TListPage::AddNewButtonClick()
{
    TTextInfo entry = fKind == lkFolders ? ChooseFolderEntry() : ChooseProgramEntry(Form()->Handle());
    // An empty path is a cancelled choice and adds nothing.
    if (!entry.Info.empty())
        fEntries.push_back(std::move(entry));
    RefreshList();
}

void TListPage::DeleteButtonClick()
{
    // SelectedEntry has checked the range, so the index is valid for erase.
    if (SelectedEntry())
        fEntries.erase(fEntries.begin() + fPaths.ItemIndex());
    RefreshList();
}

void TListPage::RenameButtonClick()
{
    if (TTextInfo* entry = SelectedEntry())
        entry->Name = InputBox("Rename", "Update Directory Display Name", entry->Name);
    RefreshList();
}

} // namespace kestu::editor
