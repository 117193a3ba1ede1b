/*
 * Stores pixels row by row and implements copying, blending and scaling on rectangles. The
 * transfers share one routine that clips against both bitmaps and hands matching rows to the
 * operation. Scaling computes weights for columns and rows separately, then mixes the source
 * pixels that each pair of weight lists selects.
 */
#include "platform/graphics/Bitmap.h"

#include <cmath>

namespace kestu::platform {
namespace {

constexpr TPixel OpaqueAlpha = 0xFF000000;

/// Calls `transfer(sourceRow, targetRow)` for each row of the part of the rectangle that lies in both bitmaps.
template <typename TTransfer>
void TransferRows(TBitmap& target, const TBitmap& source, const TRect& from, TPoint to, TTransfer transfer)
{
    const TPoint shift = to - from.TopLeft();
    // Clipping in the source first and in the target second keeps the remaining pixels in place.
    // With `from` starting at column -2 and `to` at 0, source column 0 still lands on target
    // column 2.
    const TRect area = from.Intersection(source.Bounds()).Moved(shift).Intersection(target.Bounds());
    const auto width = static_cast<std::size_t>(area.Width());
    for (int y = area.Top; y < area.Bottom; ++y)
        transfer(source.Row(y - shift.Y).subspan(static_cast<std::size_t>(area.Left - shift.X), width),
                 target.Row(y).subspan(static_cast<std::size_t>(area.Left), width));
}

struct TSourceWeight {
    int Position;
    double Weight;
};

/// The source pixels along one axis that make up each scaled pixel: a triangle that widens when shrinking, so that no
/// pixel is skipped, and never reaches outside the source range, so that a neighbouring frame does not bleed in.
std::vector<std::vector<TSourceWeight>> ScalingWeights(int sourceStart, int sourceLength, int length)
{
    const double step = static_cast<double>(sourceLength) / length;
    // A radius of at least 1 blends neighbouring pixels when stretching; when shrinking it grows
    // with the step.
    const double radius = std::max(step, 1.0);
    std::vector<std::vector<TSourceWeight>> weights(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Pixel centres are matched, not edges. From 4 pixels to 2, the step and radius are 2 and
        // the first centre is 0.5, so pixels 0, 1 and 2 weigh 0.75, 0.75 and 0.25. The weights
        // need not add up to 1; WeightedPixel divides by their total.
        const double center = (static_cast<double>(i) + 0.5) * step - 0.5;
        const int last = std::min(static_cast<int>(center + radius), sourceLength - 1);
        for (int p = std::max(static_cast<int>(std::ceil(center - radius)), 0); p <= last; ++p)
            weights[i].push_back({sourceStart + p, 1 - std::abs(p - center) / radius});
    }
    return weights;
}

/// Colours count by their alpha, so the colour of a transparent pixel leaves no fringe.
TPixel WeightedPixel(const TBitmap& source, std::span<const TSourceWeight> columns, std::span<const TSourceWeight> rows)
{
    double total = 0, alpha = 0, red = 0, green = 0, blue = 0;
    for (const TSourceWeight& row : rows) {
        for (const TSourceWeight& column : columns) {
            // Positions outside the bitmap read as 0, so a rectangle that reaches beyond it fades
            // into transparency there.
            const TRgba color = ToRgba(source.Pixel(column.Position, row.Position));
            const double weight = row.Weight * column.Weight;
            const double visible = weight * color.A;
            total += weight;
            alpha += visible;
            red += visible * color.R;
            green += visible * color.G;
            blue += visible * color.B;
        }
    }
    // Without visible pixels there is no colour to average, and the divisions below would be by
    // zero.
    if (alpha <= 0)
        return 0;
    const auto byte = [](double value) { return static_cast<std::uint8_t>(std::lround(value)); };
    // Colours are divided by the visible weight, alpha by the whole weight. Opaque red and a
    // transparent pixel in equal parts give red 255 with alpha 128, not a darker red.
    return ToPixel({byte(red / alpha), byte(green / alpha), byte(blue / alpha), byte(alpha / total)});
}

} // namespace

// IndexOf(0, fHeight) is the number of pixels and reads fWidth, so the sizes must stay declared
// before fPixels.
TBitmap::TBitmap(int width, int height, TPixel fill)
    : fWidth(std::max(width, 0)), fHeight(std::max(height, 0)), fPixels(IndexOf(0, fHeight), fill)
{}

void TBitmap::SetSize(int width, int height)
{
    // A change of size replaces the pixel storage, so spans taken earlier from Row or Pixels no
    // longer hold.
    if (width != fWidth || height != fHeight)
        *this = TBitmap(width, height);
}

void TBitmap::SetPixel(int x, int y, TPixel pixel)
{
    if (Bounds().Contains({x, y}))
        fPixels[IndexOf(x, y)] = pixel;
}

void TBitmap::Fill(const TRect& area, TPixel pixel)
{
    const TRect inside = area.Intersection(Bounds());
    for (int y = inside.Top; y < inside.Bottom; ++y)
        std::fill_n(&fPixels[IndexOf(inside.Left, y)], inside.Width(), pixel);
}

void TBitmap::Copy(const TBitmap& source, const TRect& from, TPoint to)
{
    TransferRows(*this, source, from, to, [](auto in, auto out) { std::copy(in.begin(), in.end(), out.begin()); });
}

void TBitmap::CopyOpaque(const TBitmap& source, const TRect& from, TPoint to)
{
    TransferRows(*this, source, from, to, [](auto in, auto out) {
        std::transform(in.begin(), in.end(), out.begin(), [](TPixel pixel) { return pixel | OpaqueAlpha; });
    });
}

void TBitmap::Blend(const TBitmap& source, const TRect& from, TPoint to)
{
    // The target goes first and the source second, the order in which PixelOver takes the pixel
    // below and the one laid over it.
    TransferRows(*this, source, from, to,
                 [](auto in, auto out) { std::transform(out.begin(), out.end(), in.begin(), out.begin(), PixelOver); });
}

TBitmap TBitmap::Scaled(const TRect& from, int width, int height) const
{
    TBitmap scaled(width, height);
    // This must come before the weights: a negative width makes `scaled` empty, but would turn
    // into a huge list length there.
    if (scaled.IsEmpty() || from.IsEmpty())
        return scaled;
    const auto columns = ScalingWeights(from.Left, from.Width(), width);
    const auto rows = ScalingWeights(from.Top, from.Height(), height);
    // Rows outside and columns inside match the storage order, so one running iterator fills the
    // bitmap.
    auto out = scaled.fPixels.begin();
    for (const auto& row : rows)
        for (const auto& column : columns)
            *out++ = WeightedPixel(*this, column, row);
    return scaled;
}

} // namespace kestu::platform
