// What each hot key does.
#include "editor/hotkeys/HotKeyCommands.h"

#include "editor/browser/Browser.h"
#include "editor/commands/EditTargets.h"
#include "editor/commands/EditorCommands.h"
#include "editor/commands/LayerCommands.h"
#include "editor/commands/PadCommands.h"
#include "editor/kits/KitLoader.h"
#include "editor/menus/Menus.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

void THotKeyCommands::HotKeyPressed(THotKeyFunction functionID)
{
    constexpr float KeyVelocity = 0.8f;
    if (MasterEffect.BrowserIsVisible() && MoveInBrowser(functionID))
        return;

    shared::TKestuOptions& options = shared::GetGlobals().Options;
    switch (functionID) {
    case hkLoadFiles: UseBrowserFiles(false); break;
    case hkReplaceWithFiles: UseBrowserFiles(true); break;
    case hkLeft:
    case hkPadLeft: MovePadSelection(SelectPadLeft); break;
    case hkRight:
    case hkPadRight: MovePadSelection(SelectPadRight); break;
    case hkUp:
    case hkPadUp: MovePadSelection(SelectPadUp); break;
    case hkDown:
    case hkPadDown: MovePadSelection(SelectPadDown); break;
    case hkSelectAllPads: MovePadSelection(SelectAllPads); break;
    case hkExtendSelectionUp:
    case hkExtendSelectionDown:
    case hkPageUp:
    case hkPageDown: break;
    case hkToggleBrowser: Window.Browser().ToggleBrowser(); break;
    case hkDelete: DeleteSelection(); break;
    case hkCut: CutSelectedPad(Window); break;
    case hkCopy: CopySelectedPad(Window); break;
    case hkPaste:
        PasteIntoSelectedPad(Window, false);
        Window.EditContext = ecPads;
        break;
    case hkNextLayerMode: NextLayerMode(MasterEffect); break;
    case hkPreviousLayerMode: PreviousLayerMode(MasterEffect); break;
    case hkRenamePad:
        Window.Menus().RenamePads();
        Window.EditContext = ecPads;
        break;
    case hkTogglePreview: options.PreviewOn = !options.PreviewOn; break;
    case hkToggleAutoSelect: options.AutoSelectPad = !options.AutoSelectPad; break;
    case hkShowMainPage: Window.ShowMainPage(); break;
    case hkShowModSetupPage: Window.MainPageControl().ShowPage("ModSetupPage"); break;
    case hkTriggerPad: MasterEffect.TriggerPad(MasterEffect.PadSelected(), KeyVelocity); break;
    case hkPreviousKit: Window.KitLoader().LoadPrevDrumKit(); break;
    case hkNextKit: Window.KitLoader().LoadNextDrumKit(); break;
    case hkPreviousSample: LoadPreviousSample(Window); break;
    case hkNextSample: LoadNextSample(Window); break;
    default: PressLayerKey(functionID);
    }
}

/// Answers whether the command is one of the browser's moves.
bool THotKeyCommands::MoveInBrowser(THotKeyFunction functionID)
{
    TBrowser& browser = Window.Browser();
    switch (functionID) {
    case hkLeft: browser.BrowserCollapseOrParent(); break;
    case hkRight: browser.BrowserExpandOrPreview(); break;
    case hkUp: browser.BrowserSelectPrevious(); break;
    case hkDown: browser.BrowserSelectNext(); break;
    case hkExtendSelectionUp: browser.Tree().SelectUp(); break;
    case hkExtendSelectionDown: browser.Tree().SelectDown(); break;
    case hkPageUp:
    case hkPageDown:
        functionID == hkPageUp ? browser.Tree().PageUp() : browser.Tree().PageDown();
        browser.PreviewSelectedBrowserFile();
        break;
    default: return false;
    }
    return true;
}

void THotKeyCommands::MovePadSelection(void (*move)(instrument::TMasterEffect&))
{
    move(MasterEffect);
    Window.EditContext = ecPads;
}

void THotKeyCommands::UseBrowserFiles(bool replace)
{
    const std::vector<std::string> files = Window.Browser().Tree().SelectedFiles();
    if (!MasterEffect.BrowserIsVisible() || files.empty())
        return;
    const std::string extension = platform::ExtractFileExt(files.front());
    if (kitfiles::IsAudioFileExt(extension)) {
        (replace ? ReplaceLayersFromFiles : AddLayersFromFiles)(MasterEffect, files);
        Window.EditContext = ecSamples;
    } else if (kitfiles::IsCellFileExt(extension)) {
        ImportCellFiles(MasterEffect, files);
        Window.EditContext = ecPads;
    } else if (kitfiles::IsDrumKitFileExt(extension) && !replace) {
        Window.KitLoader().LoadDrumKit(files.front());
        Window.EditContext = ecPads;
    }
    Window.UpdateLayerViews();
}

void THotKeyCommands::DeleteSelection()
{
    if (Window.EditContext == ecSamples)
        DeleteTargetLayers(MasterEffect);
    else if (Window.EditContext == ecPads)
        ResetSelectedPads(MasterEffect);
    Window.UpdateLayerViews();
}

void THotKeyCommands::PressLayerKey(THotKeyFunction functionID)
{
    const int pad = MasterEffect.PadSelected();
    if (functionID < hkChooseLayer || functionID >= hkPreviousKit)
        throw std::runtime_error("Hotkey function not implemented.");
    if (functionID < hkToggleLayer) {
        MasterEffect.SetLayerIndex(pad, functionID - hkChooseLayer);
    } else {
        const int layer = functionID - hkToggleLayer;
        MasterEffect.SetLayerSelected(pad, layer, !MasterEffect.Pads()[pad].LayerManager().GetLayerSelected(layer));
    }
    Window.UpdateLayerViews();
}

} // namespace kestu::editor
