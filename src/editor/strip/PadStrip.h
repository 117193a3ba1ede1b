#pragma once

#include "controls/VstAnimationButton.h"
#include "controls/VstLabel.h"
#include "editor/Region.h"

namespace kestu::editor {

/// The selected pad's switches under the grid: mute, solo, its effect, its choke groups and its output.
class TPadStrip : public TRegion {
public:
    explicit TPadStrip(TEditorWindow& window);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;

private:
    /// `kind` is pnPadMute or pnPadSolo.
    void SetUpSwitch(controls::TVstAnimationButton& button, instrument::TParName kind, const std::string& description);
    void SwitchMouseDown(instrument::TParName kind, const forms::TMouseEvent& event);
    void SetUpMenuOpeners();

    controls::TVstAnimationButton& fMuteButton;
    controls::TVstAnimationButton& fSoloButton;
    controls::TVstAnimationButton& fFilterTypeButton;
    controls::TVstLabel& fLabelCut;
    controls::TVstLabel& fLabelCutBy;
    controls::TVstLabel& fLabelOutput;
};

} // namespace kestu::editor
