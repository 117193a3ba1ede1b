#pragma once

#include "editor/Region.h"
#include "forms/Control.h"

namespace kestu::editor {

/// The layer-mode button and one button for each layer of the selected pad.
class TLayerRow : public TRegion {
public:
    explicit TLayerRow(TEditorWindow& window);

    void UpdateSampleList();

    /// The layer that a control stands for, or -1 when it is no layer button.
    int LayerOf(const forms::TControl& control) const;

    /// Shows a text in the floating info, just below the row.
    void ShowFloatingInfo(const std::string& text);

    /// Files dropped on the waveform, a velocity range or a layer button replace layers.
    void ReplaceLayersFromDrop(const std::vector<std::string>& files);
};

} // namespace kestu::editor
