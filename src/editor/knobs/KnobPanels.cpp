#include "editor/knobs/KnobPanels.h"

namespace kestu::editor {

TKnobPanels::TKnobPanels(TEditorWindow& window) : TRegion(window) {}

void TKnobPanels::BringControlPanelToFront(TControlPanel) {}

void TKnobPanels::SendControlPanelToBack(TControlPanel) {}

bool TKnobPanels::IsKnobHintVisible() const
{
    return {};
}

} // namespace kestu::editor
