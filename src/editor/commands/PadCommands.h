#pragma once

#include "instrument/MasterEffect.h"

namespace kestu::editor {

/// The pads in a row of the grid, and the number of its rows.
constexpr int GridSide = 4;

/// The pads that an edit reaches, in order. The selected pad is always one of them.
std::vector<int> SelectedPads(const instrument::TMasterEffect& effect);

template <typename TAction>
void ForSelectedPads(instrument::TMasterEffect& effect, TAction action)
{
    for (const int index : SelectedPads(effect))
        action(effect.MutablePads()[static_cast<std::size_t>(index)]);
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
