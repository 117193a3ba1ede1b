#pragma once

#include "controls/VstAnimationButton.h"
#include "controls/VstDualSlider.h"
#include "controls/VstPanel.h"
#include "editor/Region.h"

namespace kestu::editor {

/// The velocity ranges of the selected pad: one slider above each layer's button.
class TVelocityPanel : public TRegion {
public:
    TVelocityPanel(TEditorWindow& window, controls::TVstPanel& panel);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;

private:
    void AddSlider(controls::TVstPanel& panel, int layer);
    void SelectLayer(int layer);
    void VelocityRangeChange(const controls::TVstDualSlider& slider);

    controls::TVstAnimationButton& fOptionsButton;
    controls::TVstAnimationButton& fCloseButton;
    std::vector<controls::TVstDualSlider*> fSliders; // each has its layer as its tag
};

} // namespace kestu::editor
