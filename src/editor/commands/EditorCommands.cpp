/*
 * Carries out commands that touch both the effect and the window, from loading files to cutting,
 * copying and pasting pads. Where a command loads into, imports into, cuts or pastes a pad,
 * UpdateLayerViews follows so that the window shows the result. The clipboard commands and the
 * steps to a neighbouring sample also switch off the effect's ignore-auto-select flag at their
 * end.
 */
#include "editor/commands/EditorCommands.h"

#include "audio/AudioIO.h"
#include "editor/status/StatusLine.h"
#include "platform/window/Shell.h"
#include "platform/window/WindowSystem.h"

namespace kestu::editor {

using instrument::TMasterEffect;

namespace {

// The member pointer picks the direction, so next and previous share the one-pad test. With
// several pads selected nothing is loaded, yet the flag is still cleared.
void LoadNeighbourOfCurrentLayer(TEditorWindow& window, void (TMasterEffect::*load)(int, int))
{
    TMasterEffect& effect = window.MasterEffect();
    if (effect.PadMultiSelectCount() == 1) {
        const int pad = effect.PadSelected();
        const int layer = effect.SelectedPad().LayerIndex();
        (effect.*load)(pad, layer);
        // The line names the new file once it has arrived.
        window.StatusLine().SetMouseOverLayer(pad, layer);
    }
    effect.SetIgnoreAutoSelect(false);
}

} // namespace

bool CheckSample(TEditorWindow& window, const std::string& fileName)
{
    std::string reason;
    const bool isValid = audio::ValidateAudioFile(fileName, reason);
    if (!isValid)
        window.ShowMessage("Kestu can not load this sample. " + reason);
    return isValid;
}

void LoadSampleToPad(TEditorWindow& window, int padIndex, const std::string& fileName)
{
    if (!CheckSample(window, fileName))
        return;
    window.MasterEffect().LoadSample(padIndex, fileName);
    window.UpdateLayerViews();
}

void ImportCellFile(TEditorWindow& window, int padIndex, const std::string& fileName)
{
    window.MasterEffect().ImportCell(fileName, padIndex);
    window.UpdateLayerViews();
}

void CutSelectedPad(TEditorWindow& window)
{
    TMasterEffect& effect = window.MasterEffect();
    // A paste looks for files on the system clipboard first, so files left there would hide the
    // pad that is cut here.
    platform::WindowSystem().ClearClipboard();
    effect.CutPad(effect.PadSelected());
    window.UpdateLayerViews();
    effect.SetIgnoreAutoSelect(false);
}

void CopySelectedPad(TEditorWindow& window)
{
    TMasterEffect& effect = window.MasterEffect();
    platform::WindowSystem().ClearClipboard();
    effect.CopyPad(effect.PadSelected());
    effect.SetIgnoreAutoSelect(false);
}

void PasteIntoSelectedPad(TEditorWindow& window, bool layersToo)
{
    TMasterEffect& effect = window.MasterEffect();
    const int pad = effect.PadSelected();
    if (const std::vector<std::string> files = platform::GetFilesFromClipboard(); !files.empty()) {
        // Having files at all decides the branch, not whether they can be loaded. With one WAV and
        // one text file the first is loaded and the second is skipped without a message; with text
        // files alone nothing is pasted.
        for (const std::string& file : files)
            if (audio::IsValidAudioFile(file))
                effect.LoadSample(pad, file);
    } else if (layersToo && effect.LastCopyAction() == "LayerData") {
        effect.PasteLayer(pad);
    } else {
        // This is also the way for a copied layer when layersToo is false.
        effect.PastePad(pad);
        window.EditContext = ecPads;
    }
    window.UpdateLayerViews();
    effect.SetIgnoreAutoSelect(false);
}

void LoadNextSample(TEditorWindow& window)
{
    LoadNeighbourOfCurrentLayer(window, &TMasterEffect::LoadNextSample);
}

void LoadPreviousSample(TEditorWindow& window)
{
    LoadNeighbourOfCurrentLayer(window, &TMasterEffect::LoadPrevSample);
}

void ShowInFileManager(TEditorWindow& window, const std::string& path)
{
    // Other exception types pass on to the caller.
    try {
        platform::ShowFileInExplorer(path, window.Handle());
    } catch (const platform::EShowFileException& error) {
        window.ShowMessage(std::string("Error: ") + error.what());
    }
}

} // namespace kestu::editor
