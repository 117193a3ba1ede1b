/*
 * Brings files into the layers of pads, copies or moves layers between pads, and supplies a file
 * for a layer that is dragged out. Replacing and adding go by the number of selected pads: with
 * several, DealToSelectedPads pairs pads and files one to one, and with one the files go to that
 * pad. Transfers between pads run through the effect's CopyLayer and PasteLayer, one layer at a
 * time.
 */
#include "editor/commands/LayerCommands.h"

#include "editor/commands/PadCommands.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using instrument::TMasterEffect;
using kitfiles::IsAudioFile;
using shared::MaxLayers;

namespace {

/// From the last, so that taking one away leaves the numbers of the rest.
std::vector<int> SelectedLayersDownwards(const engine::TDrumPad& pad)
{
    // With layers 0, 1 and 3 selected out of four, the result is {3, 1, 0}.
    std::vector<int> selected;
    for (int layer = pad.LayerManager().SampleCount() - 1; layer >= 0; --layer)
        if (pad.LayerManager().GetLayerSelected(layer))
            selected.push_back(layer);
    return selected;
}

} // namespace

void DealToSelectedPads(TMasterEffect& effect, const std::vector<std::string>& files, const TPadFileAction& action)
{
    const std::vector<int> pads = SelectedPads(effect);
    // Three pads and two files make two calls, and the third pad is left alone.
    for (std::size_t i = 0; i < std::min(pads.size(), files.size()); ++i)
        action(pads[i], files[i]);
}

void ReplaceOrAddSample(TMasterEffect& effect, int padIndex, int layer, const std::string& fileName)
{
    // This must come before Pads() is indexed below.
    if (layer >= MaxLayers || padIndex < 0 || padIndex >= shared::PadCount)
        return;
    // With three samples, layer 1 is replaced, while layer 3 or 6 leads to a load. LoadSample is
    // not told the layer, so the number asked for is not a promise of where the sample lands.
    if (layer < effect.Pads()[padIndex].LayerManager().SampleCount())
        effect.ReplaceSample(padIndex, layer, fileName);
    else
        effect.LoadSample(padIndex, fileName);
}

void ReplaceLayersFromFiles(TMasterEffect& effect, const std::vector<std::string>& files)
{
    if (effect.PadMultiSelectCount() > 1) {
        DealToSelectedPads(effect, files, [&](int pad, const std::string& file) {
            // A file that is not audio still uses up its pad: of a.txt and b.wav, the first pad
            // keeps its sample and the second gets b.wav.
            if (IsAudioFile(file))
                ReplaceOrAddSample(effect, pad, 0, file);
        });
        return;
    }
    const int pad = effect.PadSelected();
    const int first = effect.Pads()[pad].LayerManager().GetFirstSelected();
    // Layers count upwards from the first selected one, and a skipped file leaves a gap in the
    // count. When that first layer is 6, two files aim at 6 and 7, and ReplaceOrAddSample ignores
    // the rest.
    for (int i = 0; i < std::min<std::ptrdiff_t>(std::ssize(files), MaxLayers); ++i)
        if (IsAudioFile(files[i]))
            ReplaceOrAddSample(effect, pad, first + i, files[i]);
    // Whatever the loads did to the current layer, it ends on the first one aimed at.
    effect.SetLayerIndex(pad, first);
}

void AddLayersFromFiles(TMasterEffect& effect, const std::vector<std::string>& files)
{
    if (effect.PadMultiSelectCount() <= 1) {
        // A single pad gets the whole list, unfiltered here.
        effect.LoadSamples(effect.PadSelected(), files);
        return;
    }
    DealToSelectedPads(effect, files, [&](int pad, const std::string& file) {
        if (IsAudioFile(file))
            effect.LoadSample(pad, file);
    });
}

void ImportCellFiles(TMasterEffect& effect, const std::vector<std::string>& files)
{
    // With one pad selected there is one pair, so only the first file is considered.
    DealToSelectedPads(effect, files, [&](int pad, const std::string& file) {
        if (kitfiles::IsCellFile(file))
            effect.ImportCell(file, pad);
    });
}

void CopySelectedLayers(TMasterEffect& effect, int fromPad, int toPad)
{
    // The list is complete before the first paste, so newly pasted layers are not picked up even
    // when both pads are the same.
    for (const int layer : SelectedLayersDownwards(effect.Pads()[fromPad])) {
        effect.CopyLayer(fromPad, layer);
        effect.PasteLayer(toPad);
    }
}

void MoveSelectedLayers(TMasterEffect& effect, int fromPad, int toPad)
{
    // Held by reference, so that the count read after a paste is the new one.
    const engine::TLayerManager& destination = effect.Pads()[toPad].LayerManager();
    for (const int layer : SelectedLayersDownwards(effect.Pads()[fromPad])) {
        const int countBefore = destination.SampleCount();
        effect.CopyLayer(fromPad, layer);
        effect.PasteLayer(toPad);
        // A grown count is the sign that the layer arrived. Without this test a full destination
        // would cost the source its layer.
        if (destination.SampleCount() > countBefore)
            effect.DeleteSample(fromPad, layer);
    }
}

std::string GetLayerFileForDrag(TMasterEffect& effect, int padIndex, int layer)
{
    // The layer must hold a sample. The shared pointer keeps it alive until the file is written.
    const std::shared_ptr<const audio::TAbSampleClass> sample =
        effect.Pads()[padIndex].LayerManager().GetSampleClass(layer);
    std::string fileName = sample->Filename();
    // Frames that their file no longer holds go out as themselves.
    if (fileName.empty() || !sample->IsOrphaned())
        return fileName;

    // The name comes from a kit, and must not decide where the file lands. What is written is always a WAV file.
    std::string name = platform::PlainFileName(sample->SampleName());
    if (!platform::HasExtension(name, ".wav"))
        name = platform::ChangeFileExt(name, ".wav");
    fileName = shared::MakeUniqueFileName(platform::JoinPath(shared::GetGlobals().Directories.TempDir, " " + name));
    // A failed write gives an empty path, so the drag is not handed a file that was not saved.
    return sample->SaveSample(fileName) ? fileName : std::string();
}

} // namespace kestu::editor
