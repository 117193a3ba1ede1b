#pragma once

#include "controls/VstAnimationButton.h"
#include "controls/VstKnob.h"
#include "controls/VstLabel.h"
#include "editor/Region.h"

namespace kestu::editor {

/// The row below the browser's tree: the audition switch, the facts of the file heard last, and the volume.
class TPreviewControls : public TRegion {
public:
    explicit TPreviewControls(TEditorWindow& window);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;
    void UpdatePreviewInfo();

private:
    void PreviewButtonMouseDown(const forms::TMouseEvent& event);

    controls::TVstAnimationButton& fButton;
    controls::TVstLabel& fChannels;
    controls::TVstLabel& fSampleRate;
    controls::TVstLabel& fLength;
    controls::TVstKnob& fVolume;
};

} // namespace kestu::editor
