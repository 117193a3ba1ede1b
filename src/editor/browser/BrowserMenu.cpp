// The menu of a right click in the browser.
#include "editor/browser/Browser.h"

#include "editor/EditorWindow.h"
#include "editor/commands/EditorCommands.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

void TBrowser::ShowBrowserMenu()
{
    // The commands keep the path and not the node: the tree may be rebuilt while the menu is open.
    const std::string path = fTree.Selected() ? TBrowserTree::DataOf(*fTree.Selected()).Path() : std::string();
    Window.PopupMenu({
        {.Caption = "Slice and Import Loop",
         .OnClick = [this, path] { MasterEffect.ImportLoop_AutoSlice(path); },
         .Visible = kitfiles::IsAudioFile(fTree.SelectedFile())},
        {.Caption = "Show in Windows Explorer...",
         .OnClick = [this, path] { ShowInFileManager(Window, path); },
         .Visible = !path.empty()},
        forms::Separator(),
        forms::SubMenu("Font Size", FontSizeMenu()),
        {.Caption = "Folders...", .OnClick = [this] { ShowFolderOptions(); }},
    });
}

forms::TMenu TBrowser::FontSizeMenu()
{
    forms::TMenu items;
    for (const int size : {7, 8, 9}) {
        const auto choose = [this, size] {
            shared::GetGlobals().Options.BrowserFontSize = size;
            fTree.SetBrowserFontSize(size);
        };
        items.push_back({.Caption = std::to_string(size),
                         .OnClick = choose,
                         .Checked = size == shared::GetGlobals().Options.BrowserFontSize});
    }
    return items;
}

} // namespace kestu::editor
