/*
 * Asks for a file and then renders, imports or exports pads. An empty name from the chooser ends a
 * command before anything is changed. Import and both exports share one remembered folder, which
 * is updated once the engine has been called.
 */
#include "editor/menus/PadFileCommands.h"

#include "editor/EditorWindow.h"
#include "editor/commands/EditorCommands.h"
#include "editor/commands/FileChoosers.h"
#include "editor/commands/PadCommands.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using instrument::TMasterEffect;

namespace {

// Returns the option itself, so an assignment to the result is stored; readers take a copy with
// Get().
shared::TGuarded<std::string>& LastCellDir()
{
    return shared::GetGlobals().Options.LastCellDir;
}

// The export is passed in as a member function that takes the file first and the pad second. A pad
// called "Kick" is offered as "Kick.pad".
void ExportSelectedPad(TEditorWindow& window, void (TMasterEffect::*save)(const std::string&, int))
{
    TMasterEffect& effect = window.MasterEffect();
    const std::string offered = platform::PlainFileName(effect.SelectedPad().PadName()) + ".pad";
    const std::string file = ChooseFileToSave(window, fkCell, LastCellDir().Get(), offered);
    if (file.empty())
        return;
    (effect.*save)(file, effect.PadSelected());
    LastCellDir() = platform::ExtractFilePath(file);
}

} // namespace

// A single pad gets exactly the chosen name. With several, the number is advanced before each
// render, the first included, and each name builds on the one before.
void RenderPadsToFiles(TEditorWindow& window, TRenderToFile render)
{
    std::string file = ChooseFileToSave(window, fkAudio);
    if (file.empty())
        return;
    const std::vector<int> pads = SelectedPads(window.MasterEffect());
    for (const int pad : pads) {
        if (pads.size() > 1)
            file = shared::MakeUniqueFileName(shared::IncrementFileNameNumber(file, 2));
        (window.MasterEffect().*render)(pad, file);
    }
}

void ChooseAndImportCell(TEditorWindow& window)
{
    const std::string file = ChooseFileToOpen(window, fkCell, LastCellDir().Get());
    if (file.empty())
        return;
    // Checked before the import, so a wrong file changes neither the pad nor the remembered
    // folder.
    if (!kitfiles::IsCellFile(file))
        return window.ShowMessage("This is not an Kestu Pad Data file.");
    ImportCellFile(window, window.MasterEffect().PadSelected(), file);
    LastCellDir() = platform::ExtractFilePath(file);
}

void ChooseAndExportCell(TEditorWindow& window)
{
    // One orphaned layer is enough to refuse, and this happens before the user is asked for a file
    // name.
    for (const engine::TLayerRef& layer : window.MasterEffect().SelectedPad().LayerManager().Snapshot().Slots)
        if (layer->Sample.IsOrphaned())
            return window.ShowMessage("ERROR: Can not save drum pad data. Drum pad references orphaned sample data.");
    ExportSelectedPad(window, &TMasterEffect::ExportCell);
}

// Takes the same path as the plain export, but without the orphan check.
void ChooseAndExportCellWithSamples(TEditorWindow& window)
{
    ExportSelectedPad(window, &TMasterEffect::ExportCellPlusSamples);
}

} // namespace kestu::editor
