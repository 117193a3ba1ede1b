#pragma once

#include "platform/graphics/Color.h"

// Each operation takes the destination and the source pixel, and answers the new destination pixel.
namespace kestu::compositing {

using platform::TPixel;

/// The source over the destination by the source's alpha, which a mixed pixel takes as its own.
TPixel BlendPixel(TPixel destination, TPixel source);

/// The same by the source's alpha scaled by `opacity`; the alphas are mixed like the colours.
TPixel BlendPixelWithOpacity(TPixel destination, TPixel source, std::uint8_t opacity);

constexpr TPixel CopyPixel(TPixel /*destination*/, TPixel source)
{
    return source;
}

constexpr TPixel CopyPixelOpaque(TPixel /*destination*/, TPixel source)
{
    return source | 0xFF000000;
}

} // namespace kestu::compositing
