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
    /// `isZoom` tells the zoom slider from the one that scrolls.
    void SetUpSlider(controls::TVstVectorSlider& slider, bool isZoom);
    void WaveDisplayMouseDown(const forms::TMouseEvent& event);
    void WaveDisplayDragDrop(const forms::TDragEvent& event);
    bool ZoomBy(float step);

    using TShownLayer = std::shared_ptr<const engine::TLayerData>;
    /// A layer of a pad.
    struct TPlace {
        int Pad = 0;
        int Layer = 0;
    };
    /// The selected pad's current layer.
    TPlace CurrentPlace() const;
    TShownLayer LayerAt(TPlace place) const;
    void ShowSample(TPlace place, TShownLayer layer);
    void ShowZoom(const engine::TLayerPar& par);
    void UpdateWaveDisplayEnvelopes(const engine::TLayerPar& par);

    controls::TVstKestuWaveDisplay& fWaveDisplay;
    controls::TVstVectorSlider& fZoomSlider;
    controls::TVstVectorSlider& fOffsetSlider;
    TShownLayer fShownLayer; // keeps the frames that the display borrows
    TPlace fShownPlace;
};

} // namespace kestu::editor
