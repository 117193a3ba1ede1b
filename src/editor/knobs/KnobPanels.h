#pragma once

#include "editor/Region.h"

namespace kestu::editor {

enum TControlPanel { ptLearnTriggerNotes, ptEnvelopeControls, ptModulationControls };

/// Every knob that edits a pad or a layer: those under the grid, and the stack of control panels with its two buttons.
class TKnobPanels : public TRegion {
public:
    explicit TKnobPanels(TEditorWindow& window);

    void BringControlPanelToFront(TControlPanel panel);
    void SendControlPanelToBack(TControlPanel panel);

    /// Whether the floating info is showing the value of a knob that is held.
    bool IsKnobHintVisible() const;
};

} // namespace kestu::editor
