#pragma once

#include "controls/VstBase.h"
#include "forms/Control.h"

namespace kestu::controls {

/// A place in a control for a skin image. It shares the image, which therefore outlives the skin that loaded it.
class TVstBitmapReference {
public:
    explicit TVstBitmapReference(forms::TControl& control) : fControl(control) {}

    const TSharedBitmap& Bitmap() const { return fBitmap; }
    /// Null for none. Repaints the control.
    void SetBitmap(TSharedBitmap bitmap);
    bool BitmapIsAssigned() const { return fBitmap != nullptr; }
    /// An empty picture while none is assigned.
    const platform::TAgg2DImage& AsImage() const;

private:
    forms::TControl& fControl;
    TSharedBitmap fBitmap;
};

} // namespace kestu::controls
