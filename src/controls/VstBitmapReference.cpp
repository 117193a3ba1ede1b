/*
 * Repaints the owning control only when a different bitmap is set, and lends out one shared empty
 * picture while there is none.
 */
#include "controls/VstBitmapReference.h"

namespace kestu::controls {

void TVstBitmapReference::SetBitmap(TSharedBitmap bitmap)
{
    if (bitmap == fBitmap)
        return;
    fBitmap = std::move(bitmap);
    fControl.Invalidate();
}

const platform::TAgg2DImage& TVstBitmapReference::AsImage() const
{
    static const TBitmap none;
    return fBitmap ? *fBitmap : none;
}

} // namespace kestu::controls
