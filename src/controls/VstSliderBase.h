#pragma once

#include "controls/VstCustomControl.h"

namespace kestu::controls {

/// What the single and the dual slider share: their rates, colours and outline.
class TVstSliderBase : public TVstCustomControl {
public:
    TColor ColorNormal() const { return fColorNormal; }
    void SetColorNormal(TColor color) { Change(fColorNormal, color); }
    /// The colour while the mouse is over the slider.
    TColor ColorActive() const { return fColorActive; }
    void SetColorActive(TColor color) { Change(fColorActive, color); }
    /// Kept for skins, which set it; no slider draws with it.
    TColor ColorMouseOver() const { return fColorMouseOver; }
    void SetColorMouseOver(TColor color) { fColorMouseOver = color; }

    int OutlineWidth() const { return fOutlineWidth; }
    void SetOutlineWidth(int width) { Change(fOutlineWidth, width); }
    /// Between the outline and what moves inside it.
    int InnerSpace() const { return fInnerSpace; }
    void SetInnerSpace(int space) { Change(fInnerSpace, space); }

    /// How many hundredths of the range one pixel of travel moves; the slow rate applies while Shift is held.
    float Rate = 1;
    float RateSlow = 0.1f;

protected:
    TVstSliderBase() { RepaintOnHover(); }

    /// Where a drag of so many pixels leads, not yet held within 0..1.
    float Dragged(float from, int pixels, forms::TShiftState shift) const;
    /// Draws the outline, and leaves the renderer set to fill and outline in the same colour.
    void DrawOutline(double cornerRadius);

private:
    TColor fColorNormal = platform::clBlack;
    TColor fColorActive = platform::clBlack;
    TColor fColorMouseOver = platform::clBlack;
    int fOutlineWidth = 2;
    int fInnerSpace = 1;
};

} // namespace kestu::controls
