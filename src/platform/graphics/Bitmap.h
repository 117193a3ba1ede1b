#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace kestu::platform {

/// A picture of 32-bit pixels. Row 0 is the top row, and the rows follow each other without padding.
/// The operations on rectangles leave out whatever lies outside either bitmap.
class TBitmap {
public:
    TBitmap() = default;
    /// A negative size counts as 0.
    TBitmap(int width, int height, TPixel fill = 0);

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    TRect Bounds() const { return {0, 0, fWidth, fHeight}; }
    bool IsEmpty() const { return fPixels.empty(); }
    /// A new size leaves every pixel transparent black; the same size changes nothing.
    void SetSize(int width, int height);

    std::span<TPixel> Pixels() { return fPixels; }
    std::span<const TPixel> Pixels() const { return fPixels; }
    /// The row must exist.
    std::span<TPixel> Row(int y) { return Pixels().subspan(IndexOf(0, y), static_cast<std::size_t>(fWidth)); }
    std::span<const TPixel> Row(int y) const
    {
        return Pixels().subspan(IndexOf(0, y), static_cast<std::size_t>(fWidth));
    }

    /// 0 outside the bitmap.
    TPixel Pixel(int x, int y) const { return Bounds().Contains({x, y}) ? fPixels[IndexOf(x, y)] : 0; }
    void SetPixel(int x, int y, TPixel pixel);

    /// Replaces pixels, alpha included.
    void Fill(TPixel pixel) { Fill(Bounds(), pixel); }
    void Fill(const TRect& area, TPixel pixel);

    /// Replaces the pixels from `to` on with the rectangle `from` of another bitmap, alpha included.
    void Copy(const TBitmap& source, const TRect& from, TPoint to);
    /// The same, but every pixel written is opaque.
    void CopyOpaque(const TBitmap& source, const TRect& from, TPoint to);
    /// Lays the rectangle over the pixels by its alpha.
    void Blend(const TBitmap& source, const TRect& from, TPoint to);

    /// The rectangle `from`, smoothly stretched or shrunk to a new size.
    TBitmap Scaled(const TRect& from, int width, int height) const;

    friend bool operator==(const TBitmap&, const TBitmap&) = default;

private:
    std::size_t IndexOf(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(fWidth) + static_cast<std::size_t>(x);
    }

    int fWidth = 0;
    int fHeight = 0;
    std::vector<TPixel> fPixels;
};

/// How a skin hands out its images: a control that still shows one keeps it alive.
using TSharedBitmap = std::shared_ptr<const TBitmap>;

/// A bitmap in the role of the renderer's target, and in that of its source.
using TPixelMap = TBitmap;
using TAgg2DImage = TBitmap;

} // namespace kestu::platform
