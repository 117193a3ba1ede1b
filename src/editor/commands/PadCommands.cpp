/*
 * Moves the selection round the grid of pads and applies edits to the pads selected. The edits
 * start from SelectedPads, directly or through ForSelectedPads, and then call the effect for each
 * pad found. The arrow commands and the mode commands differ only in the step they hand to a
 * shared helper.
 */
#include "editor/commands/PadCommands.h"

#include <algorithm>

namespace kestu::editor {

using instrument::TMasterEffect;
using namespace shared;

namespace {

// The order in which modes are stepped through. lmVelocityEx is not among them.
constexpr TLayerMode LayerModeCycle[] = {lmSingle, lmVelocity, lmRoundRobin, lmRandom, lmLayerTight, lmLayerLoose};

void SelectNeighbour(TMasterEffect& effect, int rowStep, int columnStep)
{
    const int pad = effect.PadSelected();
    // GridSide is added because the remainder of a negative number is not positive in C++. Left
    // from pad 0 gives column (0 - 1 + 4) % 4 = 3, so pad 3; up from pad 0 gives row 3, so pad 12.
    const int row = (pad / GridSide + rowStep + GridSide) % GridSide;
    const int column = (pad % GridSide + columnStep + GridSide) % GridSide;
    effect.SelectPad(row * GridSide + column);
}

void StepLayerMode(TMasterEffect& effect, int step)
{
    constexpr auto Length = std::ssize(LayerModeCycle);
    TLayerMode mode = effect.SelectedPad().LayerManager().LayerMode();
    // A mode outside the cycle is found at Length and stays as it is, so the selected pads all
    // take over that mode. One step back from lmSingle gives (0 - 1 + 6) % 6 = 5, which is
    // lmLayerLoose.
    if (const auto place = std::ranges::find(LayerModeCycle, mode) - LayerModeCycle; place < Length)
        mode = LayerModeCycle[(place + step + Length) % Length];
    ForSelectedPads(effect, &TMasterEffect::SetLayerMode, mode);
}

} // namespace

std::vector<int> SelectedPads(const TMasterEffect& effect)
{
    std::vector<int> pads;
    const int selected = effect.PadSelected();
    // Going by index gives ascending order and no duplicates.
    for (int pad = 0; pad < PadCount; ++pad)
        if (pad == selected || effect.Pads()[pad].IsMultiSelected())
            pads.push_back(pad);
    return pads;
}

void SelectPadLeft(TMasterEffect& effect)
{
    SelectNeighbour(effect, 0, -1);
}

void SelectPadRight(TMasterEffect& effect)
{
    SelectNeighbour(effect, 0, +1);
}

void SelectPadUp(TMasterEffect& effect)
{
    SelectNeighbour(effect, -1, 0);
}

void SelectPadDown(TMasterEffect& effect)
{
    SelectNeighbour(effect, +1, 0);
}

void SelectAllPads(TMasterEffect& effect)
{
    // Decided before the loop, because the loop changes the count.
    const bool selectAll = effect.PadMultiSelectCount() < PadCount;
    for (int pad = 0; pad < PadCount; ++pad)
        effect.SetPadIsMultiSelected(pad, selectAll || pad == effect.PadSelected());
}

void ResetSelectedPads(TMasterEffect& effect)
{
    for (const int pad : SelectedPads(effect))
        effect.ResetPad(pad);
}

void ClearTriggerNotes(TMasterEffect& effect)
{
    ForSelectedPads(effect, &TMasterEffect::ClearTriggerNote);
}

void NextLayerMode(TMasterEffect& effect)
{
    StepLayerMode(effect, +1);
}

void PreviousLayerMode(TMasterEffect& effect)
{
    StepLayerMode(effect, -1);
}

void ResetKnobToDefault(TMasterEffect& effect, instrument::TParName par)
{
    for (const int pad : SelectedPads(effect)) {
        const engine::TLayerManager& layers = effect.Pads()[pad].LayerManager();
        // A pad without samples has no layer that need be selected, so its layer 0 is reset
        // regardless.
        for (int layer = 0; layer < MaxLayers; ++layer)
            if (layers.GetLayerSelected(layer) || (layer == 0 && layers.SampleCount() == 0))
                effect.SetParameterToDefault(pad, layer, par);
    }
}

} // namespace kestu::editor
