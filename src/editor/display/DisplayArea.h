#pragma once

#include "editor/Region.h"

namespace kestu::editor {

/// The first two are the base panels, of which exactly one is shown. The others lie over them.
enum TLcdPanel { lcdVelocityEdit, lcdSampleDisplay, lcdSwapInfo, lcdCopyInfo, lcdMidiLearnInfo, lcdTriggerLearn };

/// The stack of panels at the top right: the waveform, the velocity ranges, and the notices that cover them.
class TDisplayArea : public TRegion {
public:
    explicit TDisplayArea(TEditorWindow& window);

    void ShowLcdPanel(TLcdPanel panel);
    void HideLcdPanel(TLcdPanel panel);
    bool IsLcdPanelVisible(TLcdPanel panel) const;

    /// Shows the selected pad's current layer.
    void UpdateWaveDisplay();
    /// Opens the velocity ranges of the selected pad, unless it plays a single layer.
    void EditVelocityRanges();

    /// Enter and leave the mode in which notes are given to the selected pad, with its notices.
    void LearnAllTriggerNotes();
    void EndTriggerLearn();
};

} // namespace kestu::editor
