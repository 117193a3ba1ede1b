#pragma once

#include "controls/VstPanel.h"
#include "editor/knobs/EnvelopeSwitch.h"
#include "editor/knobs/ParameterKnob.h"

#include <deque>

namespace kestu::editor {

enum TControlPanel { ptLearnTriggerNotes, ptEnvelopeControls, ptModulationControls };

/// Every knob that edits a pad or a layer: those under the grid, and the stack of control panels with its two buttons.
class TKnobPanels : public TRegion {
public:
    explicit TKnobPanels(TEditorWindow& window);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;

    void BringControlPanelToFront(TControlPanel panel);
    void SendControlPanelToBack(TControlPanel panel);

    /// Whether the floating info is showing the value of a knob that is held.
    bool IsKnobHintVisible() const;

private:
    void AddKnobs();
    void AddHeadings();
    void AddTriggerLearnText();
    void SetUpPanelButton(controls::TVstAnimationButton& button, TControlPanel panel, const std::string& description);
    void ShowFrontPanel();
    void RefreshEnvelopeType();
    void UpdateVisibleEnvKnobs(bool doShowRelease);
    TParameterKnob& KnobOf(instrument::TParName kind);

    std::array<controls::TVstPanel*, 3> fPanels; // by TControlPanel
    std::array<TControlPanel, 3> fFrontToBack{ptEnvelopeControls, ptModulationControls, ptLearnTriggerNotes};
    TEnvelopeSwitch fAmpSwitch;
    TEnvelopeSwitch fPitchSwitch;
    controls::TVstLabel& fAmpEnvTypeButton;
    controls::TVstAnimationButton& fEnvButton;
    controls::TVstAnimationButton& fModButton;
    std::vector<controls::TVstLabel*> fHeadings;
    std::deque<TParameterKnob> fKnobs;
};

} // namespace kestu::editor
