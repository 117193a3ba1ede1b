#pragma once

#include "instrument/MasterEffect.h"

namespace kestu::editor {

/// The pads in a row of the grid, and the number of its rows.
constexpr int GridSide = 4;

/// The pads that an edit reaches, in order. The selected pad is always one of them.
std::vector<int> SelectedPads(const instrument::TMasterEffect& effect);

/// Calls an operation of the instance for each of the selected pads.
template <typename... TParams, typename... TArgs>
void ForSelectedPads(instrument::TMasterEffect& effect, void (instrument::TMasterEffect::*change)(int, TParams...),
                     const TArgs&... args)
{
    for (const int index : SelectedPads(effect))
        (effect.*change)(index, args...);
}

/// Select the neighbouring pad without playing it, wrapping round the grid.
void SelectPadLeft(instrument::TMasterEffect& effect);
void SelectPadRight(instrument::TMasterEffect& effect);
void SelectPadUp(instrument::TMasterEffect& effect);
void SelectPadDown(instrument::TMasterEffect& effect);

/// When all are selected already, only the selected pad stays so.
void SelectAllPads(instrument::TMasterEffect& effect);
void ResetSelectedPads(instrument::TMasterEffect& effect);
void ClearTriggerNotes(instrument::TMasterEffect& effect);

/// Give the selected pads the mode after, or before, that of the selected pad.
void NextLayerMode(instrument::TMasterEffect& effect);
void PreviousLayerMode(instrument::TMasterEffect& effect);

/// Resets a setting on the selected layers of the selected pads.
void ResetKnobToDefault(instrument::TMasterEffect& effect, instrument::TParName par);

} // namespace kestu::editor
