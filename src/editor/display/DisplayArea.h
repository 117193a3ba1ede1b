#pragma once

#include "controls/VstImage.h"
#include "controls/VstLabel.h"
#include "editor/display/VelocityPanel.h"
#include "editor/display/WavePanel.h"

namespace kestu::editor {

/// The first two are the base panels, of which exactly one is shown. The others lie over them.
enum TLcdPanel { lcdVelocityEdit, lcdSampleDisplay, lcdSwapInfo, lcdCopyInfo, lcdMidiLearnInfo, lcdTriggerLearn };

/// The stack of panels at the top right: the waveform, the velocity ranges, and the notices that cover them.
class TDisplayArea : public TRegion {
public:
    explicit TDisplayArea(TEditorWindow& window);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;

    void ShowLcdPanel(TLcdPanel panel);
    void HideLcdPanel(TLcdPanel panel);
    bool IsLcdPanelVisible(TLcdPanel panel) const { return PanelOf(panel).Visible(); }

    /// Shows the selected pad's current layer, and its ranges.
    void UpdateWaveDisplay();
    /// Opens the velocity ranges of the selected pad, unless it plays a single layer.
    void EditVelocityRanges();

    /// Enter and leave the mode in which notes are given to the selected pad, with its notices.
    void LearnAllTriggerNotes();
    void EndTriggerLearn();

private:
    controls::TVstPanel& PanelOf(TLcdPanel panel) const;
    void SetUpLearnNotices();
    controls::TVstLabel& AddNoticeLabel(controls::TVstPanel& panel, const forms::TRect& bounds, std::string name,
                                        std::string caption);
    void ShowInfoImage(const std::string& name);
    void HideTriggerLearnNotices();

    // From the back to the front.
    controls::TVstPanel& fVelocityPanel;
    controls::TVstPanel& fWaveDisplayPanel;
    controls::TVstPanel& fInfoPanel;
    controls::TVstPanel& fTriggerLearnPanel;
    controls::TVstPanel& fMidiLearnPanel;

    TVelocityPanel fRanges;
    TWavePanel fWave;
    std::vector<controls::TVstLabel*> fNoticeLabels;
    controls::TVstImage& fInfoImage;
    controls::TVstLabel& fInfoCaption; // stands in for an image that the skin lacks
};

} // namespace kestu::editor
