#pragma once

#include "controls/VstSliderBase.h"

namespace kestu::controls {

/// A vertical slider for a range. A left drag moves the nearer end, which may cross the other; a right drag moves both.
class TVstDualSlider : public TVstSliderBase {
public:
    /// From 0 at the bottom to 1. No setter fires `OnChange`.
    float Pos1() const { return fPos1; }
    void SetPos1(float pos) { Change(fPos1, pos); }
    float Pos2() const { return fPos2; }
    void SetPos2(float pos) { Change(fPos2, pos); }

    /// Whichever of the two is now the lower, and the higher.
    float LowPos() const { return std::min(fPos1, fPos2); }
    void SetLowPos(float pos) { Change(fPos1 > fPos2 ? fPos2 : fPos1, pos); }
    float HighPos() const { return std::max(fPos1, fPos2); }
    void SetHighPos(float pos) { Change(fPos1 > fPos2 ? fPos1 : fPos2, pos); }
    /// Sets both at once. One after the other, a new low end above the old high end would be taken for the high end.
    void SetRange(float low, float high);

protected:
    void DrawControl() override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;

private:
    float& GrabbedPos() { return fIsPos2Grabbed ? fPos2 : fPos1; }

    float fPos1 = 0;
    float fPos2 = 1;
    bool fIsPos2Grabbed = false;
    float fOldPos = 0;
    float fOldDistance = 0;
    int fOldY = 0;
};

} // namespace kestu::controls
