#pragma once

#include "controls/VstAnimationButton.h"
#include "editor/Region.h"

namespace kestu::editor {

/// The layer-mode button and one button for each layer of the selected pad. A button's Tag is its layer.
class TLayerRow : public TRegion {
public:
    explicit TLayerRow(TEditorWindow& window);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;

    void UpdateSampleList();

    /// The layer that a control stands for, or -1 when it is no layer button.
    int LayerOf(const forms::TControl& control) const;

    /// Shows a text in the floating info, just below the row.
    void ShowFloatingInfo(const std::string& text);

    /// Files dropped on the waveform, a velocity range or a layer button replace layers.
    void ReplaceLayersFromDrop(const std::vector<std::string>& files);

private:
    const engine::TLayerManager& Layers() const { return MasterEffect.SelectedPad().LayerManager(); }
    /// Edits of the selected pad's layer set.
    void SetLayerIndex(int layer) { MasterEffect.SetLayerIndex(MasterEffect.PadSelected(), layer); }
    void SetLayerSelected(int layer, bool isSelected)
    {
        MasterEffect.SetLayerSelected(MasterEffect.PadSelected(), layer, isSelected);
    }

    void AddFreeArea();
    controls::TVstAnimationButton& AddLayerButton(int layer);
    void ShowButtons();
    bool IsALayerHovered() const;

    // LayerButtons.cpp: what the mouse does with a layer's button.

    void AttachMouse(forms::TControl& button);
    void MouseDown(forms::TControl& button, const forms::TMouseEvent& event);
    void Audition(int layer);
    void DragLayerFilesOut(forms::TControl& button);
    bool DragOver(int layer, const forms::TDragEvent& event);
    void DragDrop(int layer, const forms::TDragEvent& event);
    void EndDrag();
    void DescribeLayer(int layer);

    controls::TVstAnimationButton& fModeSelectButton;
    std::vector<controls::TVstAnimationButton*> fSampleButtons;
    int fMouseOverSampleIndex = instrument::NoLayer;
    /// A plain click leaves its layer the only selected one, but only on release: a drag takes them all along.
    bool fResetSampleSelectionOnMouseUp = false;
};

} // namespace kestu::editor
