#include "editor/commands/PadCommands.h"

namespace kestu::editor {

std::vector<int> SelectedPads(const instrument::TMasterEffect&)
{
    return {};
}

void SelectPadLeft(instrument::TMasterEffect&) {}

void SelectPadRight(instrument::TMasterEffect&) {}

void SelectPadUp(instrument::TMasterEffect&) {}

void SelectPadDown(instrument::TMasterEffect&) {}

void SelectAllPads(instrument::TMasterEffect&) {}

void ResetSelectedPads(instrument::TMasterEffect&) {}

void ClearTriggerNotes(instrument::TMasterEffect&) {}

void NextLayerMode(instrument::TMasterEffect&) {}

void PreviousLayerMode(instrument::TMasterEffect&) {}

void ResetKnobToDefault(instrument::TMasterEffect&, instrument::TParName) {}

} // namespace kestu::editor
