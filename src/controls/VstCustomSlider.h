#pragma once

#include "controls/VstSliderBase.h"

namespace kestu::controls {

enum TVstSliderMode { smVertical, smHorizontal };

/// A slider's behaviour, without its picture: the value moves with a left drag, and never jumps to a click.
class TVstCustomSlider : public TVstSliderBase {
public:
    /// From 0 at the bottom or left to 1. Setting it fires no `OnChange`.
    float Pos() const { return fPos; }
    void SetPos(float pos) { Change(fPos, pos); }
    TVstSliderMode SliderMode() const { return fSliderMode; }
    void SetSliderMode(TVstSliderMode mode) { Change(fSliderMode, mode); }

protected:
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;

private:
    float fPos = 0;
    TVstSliderMode fSliderMode = smVertical;
    // Where the drag has led, whatever was written to the position since.
    float fOldPos = 0;
    TPoint fOldMouse;
};

} // namespace kestu::controls
