#pragma once

#include "controls/KnobBrain.h"
#include "controls/VstCustomControl.h"

namespace kestu::controls {

/// A knob's behaviour, without its picture. During a drag the right button only makes the travel fine: its press and
/// release fire no events.
class TVstCustomKnob : public TVstCustomControl {
public:
    TVstCustomKnob();

    /// Held within 0..1. A change fires `OnChange`, also when it is made in code.
    float Pos() const { return KnobBrain.Pos(); }
    void SetPos(float pos);

    /// In degrees, clockwise from straight down.
    float AngleStart() const { return fAngleStart; }
    float AngleEnd() const { return fAngleEnd; }
    void SetAngleEnd(float angle) { Change(fAngleEnd, angle); }

    /// Holds the range and the sensitivity: at first 1000 single steps.
    TKnobBrain KnobBrain;

protected:
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void MouseUp(const TMouseEvent& event) override;

private:
    bool IsFineControlButton(const TMouseEvent& event) const;
    void UpdateCursor();

    float fAngleStart = 20;
    float fAngleEnd = 340;
};

} // namespace kestu::controls
