/*
 * Sorts dropped files by kind and number, and sends them to a pad, to several pads or to the kit
 * loader. A single file goes by its kind, several go to the selected pads if more than one is
 * selected, and otherwise become layers of the pad under the drop. All three ways end in the same
 * steps, which select that pad and bring the views up to date.
 */
#include "editor/pads/PadDrops.h"

#include "audio/AudioIO.h"
#include "editor/commands/EditorCommands.h"
#include "editor/commands/LayerCommands.h"
#include "editor/display/DisplayArea.h"
#include "editor/kits/KitLoader.h"

namespace kestu::editor {

using instrument::TMasterEffect;

namespace {

// A file of no known kind changes nothing. A kit is not bound to a pad, so padIndex is unused for
// it.
void DropOneFile(TEditorWindow& window, int padIndex, const std::string& file)
{
    if (kitfiles::IsAudioFile(file)) {
        window.EditContext = ecSamples;
        LoadSampleToPad(window, padIndex, file);
    } else if (kitfiles::IsCellFile(file)) {
        window.EditContext = ecPads;
        ImportCellFile(window, padIndex, file);
    } else if (kitfiles::IsDrumKitFile(file)) {
        window.EditContext = ecPads;
        window.KitLoader().LoadDrumKit(file);
    }
}

void DropAsLayers(TEditorWindow& window, int padIndex, const std::vector<std::string>& files)
{
    // Takes valid audio files in their given order up to MaxLayers. Files of other kinds do not
    // use up a place.
    std::vector<std::string> samples;
    for (const std::string& file : files)
        if (std::ssize(samples) < shared::MaxLayers && audio::IsValidAudioFile(file))
            samples.push_back(file);
    // Without any sample only the first file counts, so two cells dropped on one pad import the
    // first. The list must not be empty here, which DropFilesOnPad ensures.
    if (samples.empty()) {
        DropOneFile(window, padIndex, files.front());
        return;
    }

    TMasterEffect& effect = window.MasterEffect();
    // Several samples need a mode with more than one layer. Any other mode is the user's choice
    // and is kept.
    if (effect.Pads()[padIndex].LayerManager().LayerMode() == shared::lmSingle)
        effect.SetLayerMode(padIndex, shared::lmVelocity);
    effect.LoadSamples(padIndex, samples);
    window.EditContext = ecSamples;
}

void DropOnSelectedPads(TEditorWindow& window, const std::vector<std::string>& files)
{
    TMasterEffect& effect = window.MasterEffect();
    // A file that is neither sample nor cell leaves its pad as it was. Kits are not loaded on this
    // path.
    DealToSelectedPads(effect, files, [&](int pad, const std::string& file) {
        if (audio::IsValidAudioFile(file))
            effect.LoadSample(pad, file);
        else if (kitfiles::IsCellFile(file))
            effect.ImportCell(file, pad);
    });
    window.EditContext = ecPads;
}

} // namespace

void DropFilesOnPad(TEditorWindow& window, int padIndex, const std::vector<std::string>& files)
{
    if (files.empty())
        return;

    TMasterEffect& effect = window.MasterEffect();
    // Tested first, so one file goes to the pad under the drop even when several pads are
    // selected.
    if (files.size() == 1)
        DropOneFile(window, padIndex, files.front());
    else if (effect.PadMultiSelectCount() > 1)
        DropOnSelectedPads(window, files);
    else
        DropAsLayers(window, padIndex, files);

    effect.DetachTemporaryFiles();
    effect.SelectPad(padIndex);
    // Must follow SelectPad, as it asks for the mode of the pad that has just been selected.
    if (!UsesVelocityRanges(effect.SelectedPad().LayerManager().LayerMode()))
        window.DisplayArea().ShowLcdPanel(lcdSampleDisplay);
    window.UpdateLayerViews();
}

} // namespace kestu::editor
