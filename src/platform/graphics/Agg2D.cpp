/*
 * Draws shapes, text and pictures into a borrowed bitmap. Shapes become paths, which are
 * rasterized into coverage masks for the visible area and then laid over the target in one colour;
 * glyphs are masks that take the same last step. Paths and the clip box seen by callers are
 * relative to the origin, while the stored clip and the painting use the target's own pixels. The
 * origin is therefore added once, at the moment of painting, and any new drawing method has to
 * keep the two systems apart.
 */
#include "platform/graphics/Agg2D.h"

#include "platform/graphics/GlyphCache.h"

#include <cmath>
#include <numbers>

namespace kestu::platform {
namespace {

constexpr double QuarterTurn = std::numbers::pi / 2;

/// Lays `color` over the target as far as the mask, moved by `offset`, covers each pixel.
void PaintMask(TBitmap& target, const TRect& clip, const TMask& mask, TPoint offset, TRgba color)
{
    const TRect placed = mask.Area.Moved(offset);
    const TRect area = placed.Intersection(clip);
    const TPixel rgb = ToPixel(color) & 0xFFFFFF;
    for (int y = area.Top; y < area.Bottom; ++y) {
        // Mask rows are as wide as the whole mask, not the clipped part. For a mask placed at
        // column 10 and an area starting at 12, reading starts 2 bytes into the row.
        const std::uint8_t* coverage =
            mask.Coverage.data() + (y - placed.Top) * placed.Width() + (area.Left - placed.Left);
        TPixel* pixel = target.Row(y).data() + area.Left;
        // Coverage scales the colour's alpha, and adding 127 rounds to the nearest step: coverage
        // 200 with alpha 130 gives 26127 / 255 = 102. Pixels without coverage are left untouched.
        for (int x = 0; x < area.Width(); ++x)
            if (coverage[x] != 0)
                pixel[x] = PixelOver(pixel[x], rgb | (TPixel{coverage[x]} * color.A + 127) / 255 << 24);
    }
}

/// The pixels of `clip` within `margin` of the path's extent; none when a point is not a number.
TRect TouchedArea(const TPath& path, double margin, const TRect& clip)
{
    // The extent starts inside out, so a path without points ends with its left at the clip's
    // right and its right at the clip's left, which makes an empty area.
    TPointF low{HUGE_VAL, HUGE_VAL};
    TPointF high{-HUGE_VAL, -HUGE_VAL};
    for (const TPath::TFigure& figure : path.Figures()) {
        for (const TPointF& point : figure.Points) {
            if (!std::isfinite(point.X) || !std::isfinite(point.Y))
                return {};
            low = {std::min(low.X, point.X), std::min(low.Y, point.Y)};
            high = {std::max(high.X, point.X), std::max(high.Y, point.Y)};
        }
    }
    // Clamping comes before the conversion, because converting a double outside the range of int
    // is undefined.
    const auto column = [&](double x) { return static_cast<int>(std::clamp<double>(x, clip.Left, clip.Right)); };
    const auto row = [&](double y) { return static_cast<int>(std::clamp<double>(y, clip.Top, clip.Bottom)); };
    // Rounding goes outwards so that partly covered pixels count: points from 10.2 to 12.4 with a
    // margin of 0.5 give columns 9 to 13, the last excluded.
    return {column(std::floor(low.X - margin)), row(std::floor(low.Y - margin)), column(std::ceil(high.X + margin)),
            row(std::ceil(high.Y + margin))};
}

/// The share of a text's extent that lies before the point it is drawn at.
double ShareBefore(TTextAlignment alignment)
{
    // One function serves both axes, since txTop equals txLeft and txBottom equals txRight.
    return alignment == txCenter ? 0.5 : alignment == txRight ? 1 : 0;
}

// Halves go up on both sides of zero, 2.5 to 3 and -0.5 to 0, so text moves evenly when it crosses
// the origin.
int NearestPixel(double position)
{
    return static_cast<int>(std::floor(position + 0.5));
}

} // namespace

void TAgg2D::ClearAll(TRgba color)
{
    fTarget->Fill(TargetClip(), ToPixel(color));
}

void TAgg2D::FillRect(const TRect& area, TRgba color)
{
    const TRect inside = area.Moved(fOrigin).Intersection(TargetClip());
    const TPixel top = ToPixel(color);
    if (color.A == 255) {
        fTarget->Fill(inside, top);
        return;
    }
    for (int y = inside.Top; y < inside.Bottom; ++y) {
        TPixel* row = fTarget->Row(y).data();
        for (int x = inside.Left; x < inside.Right; ++x)
            row[x] = PixelOver(row[x], top);
    }
}

void TAgg2D::FrameRect(const TRect& area, TRgba color)
{
    const TRect inner = area.Inflated(-1, -1);
    // An area at most two pixels wide or high has no inside, so it is all frame.
    if (inner.IsEmpty()) {
        FillRect(area, color);
        return;
    }
    // The upper and lower strips take the corners and the side strips fit between them. No pixel
    // is painted twice, which would show with a translucent colour. A 4 by 4 area gives 4 + 4 + 2
    // + 2 = 12 pixels.
    FillRect({area.Left, area.Top, area.Right, inner.Top}, color);
    FillRect({area.Left, inner.Bottom, area.Right, area.Bottom}, color);
    FillRect({area.Left, inner.Top, inner.Left, inner.Bottom}, color);
    FillRect({inner.Right, inner.Top, area.Right, inner.Bottom}, color);
}

void TAgg2D::Line(double x1, double y1, double x2, double y2)
{
    TPath path;
    path.MoveTo(x1, y1);
    path.LineTo(x2, y2);
    StrokePath(path, true);
}

void TAgg2D::Rectangle(double x1, double y1, double x2, double y2)
{
    RoundedRect(x1, y1, x2, y2, 0);
}

void TAgg2D::RoundedRect(double x1, double y1, double x2, double y2, double radius)
{
    RoundedRect(x1, y1, x2, y2, radius, radius, radius, radius);
}

void TAgg2D::RoundedRect(double x1, double y1, double x2, double y2, double topLeft, double topRight,
                         double bottomRight, double bottomLeft)
{
    // Opposite corners may come in any order.
    const auto [left, right] = std::minmax(x1, x2);
    const auto [top, bottom] = std::minmax(y1, y2);
    // Half the shorter side is the limit, so neighbouring arcs cannot overlap: in a 40 by 20
    // rectangle a radius of 15 becomes 10.
    const double largestRadius = std::min(right - left, bottom - top) / 2;
    TPath path;
    const auto corner = [&](TPointF at, TPointF inwards, double radius, int quarter) {
        radius = std::max(0.0, std::min(radius, largestRadius));
        path.Arc(at.X + inwards.X * radius, at.Y + inwards.Y * radius, radius, radius, quarter * QuarterTurn,
                 QuarterTurn);
    };
    // With y growing downwards, angle 0 points right and a quarter turn points down. The corners
    // follow in the direction of growing angles, so each arc ends on the side where the next one
    // begins. Changing the order would make the outline cross itself.
    corner({right, bottom}, {-1, -1}, bottomRight, 0);
    corner({left, bottom}, {1, -1}, bottomLeft, 1);
    corner({left, top}, {1, 1}, topLeft, 2);
    corner({right, top}, {-1, 1}, topRight, 3);
    path.Close();
    FillPath(path);
    // Not rounded, unlike DrawPath, so that a radius of 0 keeps sharp corners.
    StrokePath(path, false);
}

void TAgg2D::Ellipse(double centerX, double centerY, double radiusX, double radiusY)
{
    TPath path;
    path.Arc(centerX, centerY, radiusX, radiusY, 0, 4 * QuarterTurn);
    path.Close();
    DrawPath(path);
}

void TAgg2D::DrawPath(const TPath& path)
{
    FillPath(path);
    StrokePath(path, true);
}

void TAgg2D::FillPath(const TPath& path)
{
    // The area is relative to the origin, like the path. Limiting it to the clip box saves
    // rasterizing what cannot be seen.
    const TRect area = TouchedArea(path, 0, ClipBox());
    if (fFillColor.A != 0 && !area.IsEmpty())
        PaintMask(*fTarget, TargetClip(), RasterizePath(path, std::nullopt, area), fOrigin, fFillColor);
}

void TAgg2D::StrokePath(const TPath& path, bool isRounded)
{
    // Written as a negation so that a width that is not a number is turned away as well.
    if (fLineColor.A == 0 || !(fLineWidth > 0))
        return;
    // The line reaches half its width to either side of the path: 3 wide at column 10, it starts
    // at 8.5 and touches column 8.
    const TRect area = TouchedArea(path, fLineWidth / 2, ClipBox());
    if (!area.IsEmpty())
        PaintMask(*fTarget, TargetClip(), RasterizePath(path, TStroke{fLineWidth, isRounded}, area), fOrigin,
                  fLineColor);
}

void TAgg2D::CopyImage(const TAgg2DImage& image, const TRect& from, TPoint to)
{
    // `shift` leads from picture to target coordinates. The area is clipped in the target and
    // moved back, so both sides lose the same pixels: with a shift of 5, a clip starting at column
    // 12 starts reading at column 7.
    const TPoint shift = to + fOrigin - from.TopLeft();
    const TRect area = from.Moved(shift).Intersection(TargetClip());
    fTarget->Copy(image, area.Moved(-shift), area.TopLeft());
}

void TAgg2D::BlendImage(const TAgg2DImage& image, const TRect& from, TPoint to)
{
    const TPoint shift = to + fOrigin - from.TopLeft();
    const TRect area = from.Moved(shift).Intersection(TargetClip());
    fTarget->Blend(image, area.Moved(-shift), area.TopLeft());
}

void TAgg2D::TransformImage(const TAgg2DImage& image, const TRect& from, const TRect& to)
{
    // Equal sizes skip the scaling, which keeps the pixels exact. Otherwise a picture that misses
    // the clip box is dropped before the costly scaling.
    if (from.Width() == to.Width() && from.Height() == to.Height())
        BlendImage(image, from, to.TopLeft());
    else if (to.Intersects(ClipBox()))
        BlendImage(image.Scaled(from, to.Width(), to.Height()), to.TopLeft());
}

void TAgg2D::SetTextAlignment(TTextAlignment horizontal, TTextAlignment vertical)
{
    fHorizontalAlignment = horizontal;
    fVerticalAlignment = vertical;
}

void TAgg2D::Text(double x, double y, std::string_view text)
{
    if (text.empty())
        return;
    const double left = x - TextWidth(text) * ShareBefore(fHorizontalAlignment);
    // The base line lies below y by the part of the capital height that the alignment asks for.
    // With y 50 and a height of 10, top gives 60, centre 55 and bottom 50.
    const double baseLine = y + MeasureFont(fFont).CapHeight * (1 - ShareBefore(fVerticalAlignment));
    DrawGlyphs({NearestPixel(left), NearestPixel(baseLine)}, text, fFont, fFillColor);
}

double TAgg2D::TextWidth(std::string_view text) const
{
    return MeasureText(fFont, text);
}

void TAgg2D::TextLine(TPoint topLeft, std::string_view text, const TFont& font)
{
    // `topLeft` is the top of the line, so the ascent leads down to the base line that DrawGlyphs
    // expects.
    DrawGlyphs({topLeft.X, topLeft.Y + MeasureFont(font).Ascent}, text, font, ColorToArgb(font.Color));
}

void TAgg2D::DrawGlyphs(TPoint baseLine, std::string_view text, const TFont& font, TRgba color)
{
    TGlyphCache& glyphs = TGlyphCache::Of(font);
    const TRect clip = TargetClip();
    const int lastPen = clip.Right + font.PixelHeight(); // a glyph may reach back behind its pen
    TPoint pen = baseLine + fOrigin;
    // A shaped line brings a pen position for each glyph, counted from the start of the base line.
    // Without one, the glyphs follow each other by their advances.
    if (const std::optional<TShapedLine> line = glyphs.ShapedLine(text)) {
        for (const TShapedGlyph& glyph : line->Glyphs)
            PaintMask(*fTarget, clip, glyphs.ShapedGlyph(glyph.Id), pen + glyph.Pen, color);
        return;
    }
    // NextGlyph has to move `index` on, as the loop has no step of its own.
    for (std::size_t index = 0; index < text.size() && pen.X < lastPen;) {
        const TGlyph& glyph = glyphs.NextGlyph(text, index);
        PaintMask(*fTarget, clip, glyph.Mask, pen, color);
        pen.X += glyph.Advance;
    }
}

} // namespace kestu::platform
