#pragma once

#include "instrument/MasterEffect.h"

namespace kestu::editor {

/// Whether the layers' velocity ranges count in this mode, and so are worth showing.
constexpr bool UsesVelocityRanges(shared::TLayerMode mode)
{
    return mode != shared::lmSingle && mode != shared::lmVelocity;
}

using TPadFileAction = std::function<void(int padIndex, const std::string& fileName)>;

/// Pairs the selected pads with the files, in order, for as long as both last.
void DealToSelectedPads(instrument::TMasterEffect& effect, const std::vector<std::string>& files,
                        const TPadFileAction& action);

void ReplaceOrAddSample(instrument::TMasterEffect& effect, int padIndex, int layer, const std::string& fileName);

/// With one pad selected the files go to its layers; with several, one file goes to each.
void ReplaceLayersFromFiles(instrument::TMasterEffect& effect, const std::vector<std::string>& files);
void AddLayersFromFiles(instrument::TMasterEffect& effect, const std::vector<std::string>& files);
void ImportCellFiles(instrument::TMasterEffect& effect, const std::vector<std::string>& files);

/// A layer for which the other pad has no room stays where it is.
void CopySelectedLayers(instrument::TMasterEffect& effect, int fromPad, int toPad);
void MoveSelectedLayers(instrument::TMasterEffect& effect, int fromPad, int toPad);

/// The file that stands for a layer in a drag. A sample that has none on disk is first written to a temporary one.
std::string GetLayerFileForDrag(instrument::TMasterEffect& effect, int padIndex, int layer);

} // namespace kestu::editor
