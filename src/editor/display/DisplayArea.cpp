#include "editor/display/DisplayArea.h"

namespace kestu::editor {

TDisplayArea::TDisplayArea(TEditorWindow& window) : TRegion(window) {}

void TDisplayArea::ShowLcdPanel(TLcdPanel) {}

void TDisplayArea::HideLcdPanel(TLcdPanel) {}

bool TDisplayArea::IsLcdPanelVisible(TLcdPanel) const
{
    return {};
}

void TDisplayArea::UpdateWaveDisplay() {}

void TDisplayArea::EditVelocityRanges() {}

void TDisplayArea::LearnAllTriggerNotes() {}

void TDisplayArea::EndTriggerLearn() {}

} // namespace kestu::editor
