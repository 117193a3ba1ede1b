// The menus of a layer and of a knob.

#include "editor/EditorWindow.h"
#include "editor/commands/EditTargets.h"
#include "editor/commands/EditorCommands.h"
#include "editor/commands/FileChoosers.h"
#include "editor/commands/PadCommands.h"
#include "editor/display/DisplayArea.h"
#include "editor/menus/MenuBuilders.h"
#include "platform/system/Files.h"
#include "platform/window/Shell.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using namespace instrument;
using forms::Separator;
using forms::TMenu;
using forms::TMenuItem;
using shared::GetGlobals;

namespace {

// Each row gives one learn item and one unlearn item, in this order, so a new row here extends
// both submenus of AddSamplePointLearnItems.
constexpr struct {
    const char* Caption;
    TParName Par;
} LearnableSamplePoints[] = {
    {"Sample Start", pnSampleStart},
    {"Sample End", pnSampleEnd},
    {"Sample Zoom", pnSampleZoom},
    {"Sample Scroll", pnSampleScroll},
};

// The controller number is read while the menu is built and becomes part of the caption. "Sample
// Start" with controller 7 reads "Sample Start   [CC: 7]", and without one "Sample Start   [CC:
// --]".
TMenuItem LearnItem(TEditorWindow& window, const std::string& title, TParName par)
{
    // Despite its name the call gives a number, not a yes or no: below zero means that no
    // controller is assigned, while 0 is a controller like the others.
    const int controller = window.MasterEffect().MidiManager().HasParBeenAutomated(par);
    // The pad is read on the click, not when the menu is built. Pad and parameter are set before
    // single learn is switched on, so learning starts with its target known.
    const auto learn = [&window, par] {
        TMasterEffect& effect = window.MasterEffect();
        effect.MidiManager().SetLastPar(effect.PadSelected(), par);
        effect.MidiManager().SetMidiLearnSingle(true);
        window.DisplayArea().ShowLcdPanel(lcdMidiLearnInfo);
    };
    return {title + "   [CC: " + (controller < 0 ? "--" : std::to_string(controller)) + "]", learn};
}

// Clears by parameter alone: unlike LearnItem, it passes no pad.
TMenuItem UnlearnItem(TMasterEffect& effect, std::string caption, TParName par)
{
    return {std::move(caption), [&effect, par] { effect.MidiManager().ClearMidiAssignmentFor(par); }};
}

// Copies one setting from the selected layer to all MaxLayers slots of the selected pads, whether
// or not a slot holds a sample.
void SetAllLayers(TMasterEffect& effect, TParName par)
{
    // Without a sample on the selected pad there is no layer to take the value from, so the other
    // pads keep theirs too.
    if (effect.SelectedPad().LayerManager().SampleCount() == 0)
        return;
    // Read once before the loop, as the loop may write to the source layer as well.
    const float value = effect.GetKestuPar(effect.PadSelected(), effect.SelectedPad().LayerIndex(), par);
    for (const int pad : SelectedPads(effect))
        for (int layer = 0; layer < shared::MaxLayers; ++layer)
            effect.SetKestuPar(pad, layer, par, value);
}

// The click asks for the opposite of the state that the menu showed, and all targets get that same
// value. With the check mark on, setTargets receives false, even for targets that were already
// off. It receives no layer and has to find its targets through the effect.
TMenuItem LayerToggleItem(TMasterEffect& effect, std::string caption, bool isOn,
                          void (*setTargets)(TMasterEffect&, bool))
{
    return {.Caption = std::move(caption),
            .OnClick = [&effect, isOn, setTargets] { setTargets(effect, !isOn); },
            .Checked = isOn};
}

// DeleteTargetLayers takes no layer, so the layer of the menu is selected first; without that step
// the index would not reach it.
void DeleteLayerAndTargets(TMasterEffect& effect, int layer)
{
    effect.SetLayerSelected(effect.PadSelected(), layer, true);
    DeleteTargetLayers(effect);
}

void ReloadSelectedPad(TMasterEffect& effect)
{
    effect.ReloadSamples(effect.PadSelected());
}

// Does nothing for a sample whose file is not on disk, such as one that is held only in memory.
void ShowLayerFile(TEditorWindow& window, int layer)
{
    // The name is copied because the sample pointer is a temporary that ends with this statement.
    const std::string file = window.MasterEffect().SelectedPad().LayerManager().GetSampleClass(layer)->Filename();
    if (platform::FileExists(file))
        platform::ShowFileInExplorer(file, window.Handle());
}

// Opens the layer's file in the given program. A sample without a file on disk is first saved
// under a name the user chooses; cancelling that choice or failing to save ends the command before
// the program is started.
void EditLayerWith(TEditorWindow& window, int layer, const std::string& program)
{
    TMasterEffect& effect = window.MasterEffect();
    // Holding the pointer keeps the sample object alive while the message and the file chooser are
    // open.
    const std::shared_ptr<const audio::TAbSampleClass> sample =
        effect.SelectedPad().LayerManager().GetSampleClass(layer);
    if (!sample->IsValid())
        return;

    // A copy, since the path chosen below may replace it.
    std::string file = sample->Filename();
    if (!platform::FileExists(file)) {
        window.ShowMessage("This file only exists in RAM. It must be saved before editing.");
        file = ChooseFileToSave(window, fkAudio);
        if (file.empty())
            return;
        if (!effect.SaveSample(effect.PadSelected(), layer, file))
            return window.ShowMessage("Unable to save sample.");
    }
    // By now the file was either found on disk or has just been saved by the branch above.
    platform::OpenFileWithProgram(file, program);
}

// The program's file name without its extension becomes the editor's name: "Wave.exe" is added as
// "Wave", together with its full path. An empty path means that nothing was chosen, and the
// options stay as they are.
void ChooseSampleEditor(TEditorWindow& window)
{
    if (const std::string program = ChooseFileToOpen(window, fkProgram); !program.empty())
        GetGlobals().Options.AddSampleEditor(shared::ExtractFileNameNoExt(program), program);
}

// The target pad is read after the chooser has closed, so it is the one selected at that moment.
void ChooseAndLoadSample(TEditorWindow& window)
{
    if (const std::string file = ChooseFileToOpen(window, fkAudio); !file.empty())
        LoadSampleToPad(window, window.MasterEffect().PadSelected(), file);
}

void AddSampleEditorItems(TEditorWindow& window, int layer, TMenu& menu)
{
    // Works on a copy of the stored list, so a change to the options during the loop does not
    // disturb it.
    const shared::TTextInfoBundle editors = GetGlobals().Options.SampleEditors.Get();
    // Entries without a name, or whose program is no longer on disk, get no item. Each command
    // keeps its own copy of the path, because the list ends with this function.
    for (const shared::TTextInfo& editor : editors)
        if (!editor.Name.empty() && platform::FileExists(editor.Info))
            menu.push_back({"Edit with " + editor.Name + "...",
                            [&window, layer, program = editor.Info] { EditLayerWith(window, layer, program); }});
    menu.push_back({.Caption = "Choose Sample Editor...",
                    .OnClick = [&window] { ChooseSampleEditor(window); },
                    .Visible = editors.empty()});
}

// Adds commands that are part of the menu but not displayed.
void AddHiddenLayerItems(TEditorWindow& window, int layer, TMenu& menu)
{
    TMasterEffect& effect = window.MasterEffect();
    // The call to front() takes "Paste Layer", the one item of SmallSampleListMenu. An item put
    // ahead of it there would take its place here.
    const TMenu items = {
        {"Cut Layer", [&effect, layer] { effect.CutLayer(effect.PadSelected(), layer); }},
        {"Copy Layer", [&effect, layer] { effect.CopyLayer(effect.PadSelected(), layer); }},
        SmallSampleListMenu(window).front(),
        {"Load Sample", [&window] { ChooseAndLoadSample(window); }},
    };
    // emplace_back returns the new element, so the flag is cleared on the copy in the menu and the
    // source list stays const.
    for (const TMenuItem& item : items)
        menu.emplace_back(item).Visible = false;
}

void AddSamplePointLearnItems(TEditorWindow& window, TMenu& menu)
{
    TMenu learn;
    TMenu unlearn;
    for (const auto& point : LearnableSamplePoints) {
        learn.push_back(LearnItem(window, point.Caption, point.Par));
        unlearn.push_back(UnlearnItem(window.MasterEffect(), point.Caption, point.Par));
    }
    menu.push_back(forms::SubMenu("MIDI Learn", std::move(learn)));
    menu.push_back(forms::SubMenu("MIDI Unlearn", std::move(unlearn)));
}

} // namespace

// The layer must lie in 0 to MaxLayers - 1, which TMenus::ShowSampleListMenu checks before it
// calls. The check marks show the state of this layer at the time of building.
TMenu SampleListMenu(TEditorWindow& window, int layer)
{
    TMasterEffect& effect = window.MasterEffect();
    const std::shared_ptr<const engine::TLayerPar> par = effect.SelectedPad().LayerManager().GetLayerPar(layer);
    // The commands outlive this function. Capturing effect by reference still works, since it
    // binds to the engine object and not to the local name; the layer is captured by value.
    TMenu menu = {
        LayerToggleItem(effect, "Normalise", par->IsNormalised, SetTargetsNormalise),
        LayerToggleItem(effect, "Phase Flip", par->PhaseFlip, SetTargetsPhaseFlip),
        LayerToggleItem(effect, "Reverse", par->IsSampleReversed, SetTargetsSampleReverse),
        Separator(),
        {"Delete Layer", [&effect, layer] { DeleteLayerAndTargets(effect, layer); }},
        {"Duplicate Layer", [&effect, layer] { effect.DuplicateLayer(effect.PadSelected(), layer); }},
        {.Caption = "Load Previous Sample", .OnClick = [&window] { LoadPreviousSample(window); }, .ShortCutText = "B"},
        {.Caption = "Load Next Sample", .OnClick = [&window] { LoadNextSample(window); }, .ShortCutText = "N"},
        {"Reload Samples", [&effect] { ReloadSelectedPad(effect); }},
        Separator(),
        {"Show In Windows Explorer...", [&window, layer] { ShowLayerFile(window, layer); }},
    };
    // Added without a separator, so the editors share a group with the Explorer item.
    AddSampleEditorItems(window, layer, menu);
    AddHiddenLayerItems(window, layer, menu);
    menu.push_back(Separator());
    AddSamplePointLearnItems(window, menu);
    return menu;
}

// Serves both as the menu of the layer row's free area and as the source of the hidden paste item
// in AddHiddenLayerItems.
TMenu SmallSampleListMenu(TEditorWindow& window)
{
    TMasterEffect& effect = window.MasterEffect();
    return {{"Paste Layer", [&effect] { effect.PasteLayer(effect.PadSelected()); }}};
}

// The menu has the same three items for every knob; offerSetAllLayers only decides whether the
// first is visible.
TMenu KnobMenu(TEditorWindow& window, TParName par, bool offerSetAllLayers)
{
    TMasterEffect& effect = window.MasterEffect();
    return {
        {.Caption = "Set All Layers",
         .OnClick = [&effect, par] { SetAllLayers(effect, par); },
         .Visible = offerSetAllLayers},
        LearnItem(window, "MIDI Learn", par),
        UnlearnItem(effect, "MIDI Unlearn", par),
    };
}

} // namespace kestu::editor
