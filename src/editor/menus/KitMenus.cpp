// The menus that load and save kits.

#include "editor/EditorWindow.h"
#include "editor/commands/FileChoosers.h"
#include "editor/kits/KitLoader.h"
#include "editor/menus/MenuBuilders.h"
#include "editor/menus/Menus.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using forms::Separator;
using forms::SubMenu;
using forms::TMenu;
using instrument::TMasterEffect;
using shared::GetGlobals;

namespace {

// Clears the pads first, then the selection and the kit's file information, so no kit in the menus
// stays checked as the loaded one.
void NewDrumKit(TMasterEffect& effect)
{
    for (int pad = 0; pad < shared::PadCount; ++pad)
        effect.ResetPad(pad);
    effect.ResetPadSelections();
    effect.SetDrumKitInfo({});
}

// The way of saving comes in as a member pointer, so that a plain save and a save with samples
// share the same steps around it. An empty name from the chooser ends it before anything is
// written or remembered.
void SaveKitAs(TEditorWindow& window, TFileKind kind, void (TMasterEffect::*save)(const std::string&))
{
    const std::string file = ChooseFileToSave(window, kind);
    if (file.empty())
        return;
    (window.MasterEffect().*save)(file);
    // The new file may lie in one of the folders on the menu, so the trees read earlier no longer
    // count.
    window.Menus().ForgetKitFolders();
    // A project's folder is no place to look for the next kit.
    if (kind == fkKit)
        GetGlobals().Options.LastDrumKitDir = platform::ExtractFileDir(file);
}

void SaveKitWithSamples(TEditorWindow& window, TFileKind kind)
{
    SaveKitAs(window, kind, &TMasterEffect::SaveDrumKitPlusSamples);
}

// Does not go through SaveKitAs, so an export changes neither the remembered kit folder nor the
// folder trees.
void ExportKitAsSfz(TEditorWindow& window)
{
    if (const std::string file = ChooseFileToSave(window, fkSfz); !file.empty())
        window.MasterEffect().ExportDrumKit(file, kitfiles::dfSFZ);
}

void ChooseDrumKitFolder(TEditorWindow& window)
{
    const shared::TTextInfo folder = ChooseFolderEntry();
    // The window can be closed while the chooser is up, so this is tested after it returns.
    if (!window.IsOpen() || !platform::DirectoryExists(folder.Info))
        return;
    GetGlobals().Options.AddDrumKitDir(folder.Name, folder.Info);
    // Sent after the folder is added, so that whoever listens finds it in the options.
    GetGlobals().Options.NotifyOptionsChanged();
}

forms::TMenuItem KitFileItem(TEditorWindow& window, const std::string& kit)
{
    // The path is captured by copy, because the caller may pass a temporary that is gone long
    // before the click. The window is captured by reference and must outlive the menu. The check
    // mark compares the paths as text, so another spelling of the same file stays unchecked.
    return {.Caption = shared::ExtractFileNameNoExt(kit),
            .OnClick = [&window, kit] { window.KitLoader().LoadDrumKit(kit); },
            .Checked = kit == window.MasterEffect().DrumKitInfo().Filename};
}

// Calls itself for the folders below and puts them ahead of the kits. It relies on the tree being
// finite, which ReadKitFolders sees to by reading a folder once per tree.
forms::TMenuItem BuildKitFolderMenu(TEditorWindow& window, const TKitFolder& folder)
{
    TMenu items;
    for (const TKitFolder& below : folder.Folders)
        items.push_back(BuildKitFolderMenu(window, below));
    for (const std::string& kit : folder.Kits)
        items.push_back(KitFileItem(window, kit));
    return SubMenu(folder.Caption, std::move(items));
}

TMenu KitCommands(TEditorWindow& window)
{
    // Shared by "Load Drum Kit..." and the import items, so the format named in a caption is not
    // passed to the loader.
    const auto load = [&window] { window.KitLoader().ChooseAndLoadDrumKit(); };
    const auto saveInProject = [&window] { SaveKitWithSamples(window, fkKitInProject); };
    // Visibility is worked out while the list is built, so the menu has to be built anew to follow
    // a change of project folder or options.
    return {
        {"New Drum Kit", [&window] { NewDrumKit(window.MasterEffect()); }},
        Separator(),
        {"Load Drum Kit...", load},
        SubMenu("Import", {{.Caption = "Import SFZ...", .OnClick = load, .Visible = false},
                           {"Import GURU 1.5+...", load},
                           {"Import Geist...", load},
                           {"Import Battery (XML Format Only)...", load},
                           {"Import LM4...", load},
                           {"Import MPC 1000...", load},
                           {"Import SR-202...", load}}),
        Separator(),
        {"Save Drum Kit...", [&window] { SaveKitAs(window, fkKit, &TMasterEffect::SaveDrumKitSimple); }},
        {"Save Drum Kit + Samples In Folder...", [&window] { SaveKitWithSamples(window, fkKit); }},
        {.Caption = "Save Drum Kit + Samples In Project Folder...",
         .OnClick = saveInProject,
         .Visible = platform::DirectoryExists(window.MasterEffect().Host().GetProjectPath())},
        {.Caption = "Export Kit (One Large File)", .OnClick = saveInProject, .Visible = false},
        {.Caption = "Export", .Visible = false, .Items = {{"Export SFZ...", [&window] { ExportKitAsSfz(window); }}}},
        Separator(),
        {.Caption = "Choose Drum Kit Folder...",
         .OnClick = [&window] { ChooseDrumKitFolder(window); },
         .Visible = GetGlobals().DrumKitDirsInUse().empty()},
    };
}

} // namespace

// Puts the commands first, then the trees of the kit folders, then the kits that lie beside the
// loaded one.
TMenu DrumKitMenu(TEditorWindow& window, const std::vector<TKitFolder>& kitFolders)
{
    TMenu menu = KitCommands(window);
    for (const TKitFolder& folder : kitFolders)
        menu.push_back(BuildKitFolderMenu(window, folder));

    // A loaded kit whose file has since been moved or deleted gets no list of neighbours.
    if (const std::string loaded = window.MasterEffect().DrumKitInfo().Filename; platform::FileExists(loaded)) {
        menu.push_back(Separator());
        // The names are appended to this directly, so it has to keep its trailing separator;
        // ExtractFileDir would not do here.
        const std::string folder = platform::ExtractFilePath(loaded);
        // The loaded kit is one of these files and shows up checked, which marks its place among
        // its neighbours.
        for (const std::string& name : ListKitFiles(folder))
            menu.push_back(KitFileItem(window, folder + name));
    }
    return menu;
}

TMenu AltDrumKitMenu(TEditorWindow& window)
{
    // The handlers capture this reference, which stands for the window's own loader, so they stay
    // valid after this function returns for as long as that loader exists.
    TKitLoader& loader = window.KitLoader();
    // Stepping to a neighbour needs a loaded kit to start from. The state is read once, when the
    // menu is built.
    const bool isLoaded = window.MasterEffect().DrumKitInfo().Loaded;
    return {
        {.Caption = "Next Drum Kit  -  Ctrl + ]",
         .OnClick = [&loader] { loader.LoadNextDrumKit(); },
         .Enabled = isLoaded},
        {.Caption = "Prev Drum Kit  -  Ctrl + [",
         .OnClick = [&loader] { loader.LoadPrevDrumKit(); },
         .Enabled = isLoaded},
    };
}

TMenu MissingSamplesWarningMenu(TEditorWindow& window)
{
    // Uses the ordinary kit kind, so a save from here also becomes the folder remembered for the
    // next kit.
    return {{"Save Drum Kit + Samples In Folder", [&window] { SaveKitWithSamples(window, fkKit); }}};
}

} // namespace kestu::editor
