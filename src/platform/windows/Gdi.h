#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/windows/Win32.h"

#include <memory>

namespace kestu::platform {

struct TGdiRelease {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
    void operator()(HDC context) const { DeleteDC(context); }
};
/// Owns a font, bitmap, region or memory context.
template <class THandle>
using TGdiOwned = std::unique_ptr<std::remove_pointer_t<THandle>, TGdiRelease>;

/// Describes pixels laid out as a `TBitmap`'s are.
inline BITMAPINFO BitmapInfoFor(int width, int height)
{
    return {{sizeof(BITMAPINFOHEADER), width, -height, 1, 8 * sizeof(TPixel), BI_RGB}};
}

inline TRect FromNative(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

inline RECT ToNative(const TRect& rect)
{
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

} // namespace kestu::platform
