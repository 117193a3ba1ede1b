#pragma once

#include "controls/VstBitmapReference.h"
#include "controls/VstCustomControl.h"

namespace kestu::controls {

/// Shows one image, scaled to fill it.
class TVstImage : public TVstCustomControl {
public:
    TVstBitmapReference Image{*this};

protected:
    void DrawControl() override { DrawStretched(Image.AsImage()); }
};

} // namespace kestu::controls
