#pragma once

#include "controls/VstKestuWaveDisplay.h"
#include "controls/VstPanel.h"
#include "controls/VstVectorSlider.h"
#include "editor/Region.h"

namespace kestu::editor {

/// The waveform of the selected pad's current layer, with its markers, envelopes, and sliders to zoom and scroll.
class TWavePanel : public TRegion {
public:
    TWavePanel(TEditorWindow& window, controls::TVstPanel& panel);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;

private:
    void SetUpWaveDisplay();
    void SetUpSlider(controls::TVstVectorSlider& slider, shared::TRelaxed<float> engine::TLayerPar::*setting);
    void WaveDisplayMouseDown(const forms::TMouseEvent& event);
    void WaveDisplayDragDrop(const forms::TDragEvent& event);
    bool ZoomBy(float step);

    engine::TLayerRef CurrentLayer() const;
    void ShowSample(engine::TLayerRef layer);
    void ShowZoom(engine::TLayerPar& par);
    void UpdateWaveDisplayEnvelopes(const engine::TLayerPar& par);

    controls::TVstKestuWaveDisplay& fWaveDisplay;
    controls::TVstVectorSlider& fZoomSlider;
    controls::TVstVectorSlider& fOffsetSlider;
    engine::TLayerRef fShownLayer; // keeps the frames that the display borrows
};

} // namespace kestu::editor
