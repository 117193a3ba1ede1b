/*
 * Changes whole pixels of the borrowed bitmap, either in place or by combining them with a source
 * bitmap. The image methods differ only in the operation they hand to ApplyPixelOperation, which
 * does the clipping.
 */
#include "compositing/Kavrin2D.h"

namespace kestu::compositing {

namespace {
// Alpha sits in the top byte of a pixel, above the three colour bytes.
constexpr TPixel AlphaBits = 0xFF000000;
}

void TKavrin2D::ClearAll(TKavrinColor color)
{
    fBuffer->Fill(platform::ToPixel(color.AsRgba()));
}

void TKavrin2D::SetImageAlpha(std::uint8_t alpha)
{
    // Only the top byte is replaced; the colour bytes are not rescaled to the new alpha.
    for (TPixel& pixel : fBuffer->Pixels())
        pixel = (pixel & ~AlphaBits) | TPixel{alpha} << 24;
}

void TKavrin2D::InvertAlpha()
{
    // Flipping all eight bits gives 255 minus the alpha, so 0 becomes 255 and 200 becomes 55. A
    // second call restores the picture.
    for (TPixel& pixel : fBuffer->Pixels())
        pixel ^= AlphaBits;
}

void TKavrin2D::CopyImage(const TBitmap& source, const TRect& from, TPoint to)
{
    ApplyPixelOperation(*fBuffer, to, source, from, CopyPixel);
}

void TKavrin2D::BlendImage(const TBitmap& source, const TRect& from, TPoint to)
{
    ApplyPixelOperation(*fBuffer, to, source, from, BlendPixel);
}

void TKavrin2D::BlendImageWithOpacity(const TBitmap& source, const TRect& from, TPoint to, std::uint8_t opacity)
{
    ApplyPixelOperation(*fBuffer, to, source, from,
                        [opacity](TPixel below, TPixel above) { return BlendPixelWithOpacity(below, above, opacity); });
}

void TKavrin2D::DrawImage(const TBitmap& source)
{
    ApplyPixelOperation(*fBuffer, {}, source, source.Bounds(), CopyPixelOpaque);
}

} // namespace kestu::compositing
