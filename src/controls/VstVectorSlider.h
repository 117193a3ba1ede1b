#pragma once

#include "controls/VstCustomSlider.h"

namespace kestu::controls {

/// A rounded track with a handle inside it; it serves as a scroll bar too.
class TVstVectorSlider : public TVstCustomSlider {
public:
    TVstVectorSlider() { SetColor(platform::clWhite); }

    /// The handle's share of the track, 0..1.
    float IndexScale() const { return fIndexScale; }
    void SetIndexScale(float scale);

protected:
    void DrawControl() override;

private:
    float fIndexScale = 0.5f;
};

} // namespace kestu::controls
