#pragma once

#include "compositing/KavrinColor.h"
#include "compositing/PixelOperations.h"
#include "platform/graphics/Bitmap.h"

namespace kestu::compositing {

using platform::TBitmap;
using platform::TPoint;
using platform::TRect;

/// Replaces the pixels from `to` on with `operation(pixel, source pixel)`, leaving out what lies outside either bitmap.
template <class TOperation>
void ApplyPixelOperation(TBitmap& destination, TPoint to, const TBitmap& source, const TRect& from,
                         TOperation operation)
{
    const TPoint shift = to - from.TopLeft();
    const TRect area = from.Intersection(source.Bounds()).Moved(shift).Intersection(destination.Bounds());
    for (int y = area.Top; y < area.Bottom; ++y) {
        const TPixel* in = source.Row(y - shift.Y).data() + (area.Left - shift.X);
        for (TPixel& out :
             destination.Row(y).subspan(static_cast<std::size_t>(area.Left), static_cast<std::size_t>(area.Width())))
            out = operation(out, *in++);
    }
}

/// Pixel operations on a bitmap that it borrows, and whose size it follows.
class TKavrin2D {
public:
    explicit TKavrin2D(TBitmap& buffer) : fBuffer(&buffer) {}

    void Attach(TBitmap& buffer) { fBuffer = &buffer; }
    int Width() const { return fBuffer->Width(); }
    int Height() const { return fBuffer->Height(); }

    void ClearAll(TKavrinColor color);
    void SetImageAlpha(std::uint8_t alpha);
    void InvertAlpha();

    // From a bitmap into this one.
    void CopyImage(const TBitmap& source, const TRect& from, TPoint to);
    void BlendImage(const TBitmap& source, const TRect& from, TPoint to);
    void BlendImageWithOpacity(const TBitmap& source, const TRect& from, TPoint to, std::uint8_t opacity);
    /// Copies all of it to the corner, opaque.
    void DrawImage(const TBitmap& source);

    // From this bitmap into another.
    void BlendTo(TKavrin2D& destination, TPoint to) const { BlendTo(destination, fBuffer->Bounds(), to); }
    void BlendTo(TKavrin2D& destination, const TRect& from, TPoint to) const
    {
        destination.BlendImage(*fBuffer, from, to);
    }
    void DrawTo(TKavrin2D& destination, TPoint to) const { destination.CopyImage(*fBuffer, fBuffer->Bounds(), to); }

private:
    TBitmap* fBuffer;
};

} // namespace kestu::compositing
