/*
 * Draws the boxes, captions and glyphs that the controls share. The drawing functions take the
 * canvas by value, so the colours and line widths they set stay out of the caller's drawing.
 * Glyphs are lists of offsets that PathThrough moves to a centre.
 */
#include "forms/Theme.h"

#include "platform/graphics/TextLayout.h"

namespace kestu::forms::Theme {

using namespace platform;

namespace {

TPath PathThrough(TPoint center, std::initializer_list<TPointF> offsets)
{
    TPath path;
    for (const TPointF& offset : offsets)
        path.LineTo(center.X + offset.X, center.Y + offset.Y);
    return path;
}

TPath GlyphPath(TPoint center, TGlyphKind kind)
{
    switch (kind) {
    case gkCheck: return PathThrough(center, {{-3.5, 0.2}, {-1, 2.7}, {3.5, -2.7}});
    case gkUp: return PathThrough(center, {{-3.5, 1.8}, {0, -1.7}, {3.5, 1.8}});
    case gkDown: return PathThrough(center, {{-3.5, -1.3}, {0, 2.2}, {3.5, -1.3}});
    case gkRight: return PathThrough(center, {{-1.5, -3.5}, {2, 0}, {-1.5, 3.5}});
    case gkFolder: return PathThrough(center, {{-6, -5}, {-2, -5}, {0, -3}, {6, -3}, {6, 5}, {-6, 5}});
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case gkFile: break;
    }
    // The first point is repeated to close the outline, which is only stroked. The folder is
    // filled and needs no such point.
    return PathThrough(center, {{-4.5, -5.5}, {1.5, -5.5}, {4.5, -2.5}, {4.5, 5.5}, {-4.5, 5.5}, {-4.5, -5.5}});
}

} // namespace

void DrawBox(TCanvas canvas, const TRect& area, TColor fill, TColor border)
{
    canvas.SetFillColor(ColorToArgb(fill));
    canvas.SetLineColor(ColorToArgb(border));
    canvas.SetLineWidth(1);
    // Half a pixel inwards centres the line on whole pixels: an area from 0 to 10 gets its edges
    // at 0.5 and 9.5.
    canvas.RoundedRect(area.Left + 0.5, area.Top + 0.5, area.Right - 0.5, area.Bottom - 0.5, CornerRadius);
}

void DrawCaption(TCanvas canvas, const TRect& area, std::string_view text, const TFont& font, TAlignment alignment)
{
    const std::string shown = EllipsizeText(font, text, area.Width());
    // Measured after shortening. With 40 pixels to spare, centred text is indented by 20 and
    // right-aligned text by 40.
    const int spare = area.Width() - MeasureText(font, shown);
    const int indent = alignment == taLeftJustify ? 0 : alignment == taCenter ? spare / 2 : spare;
    canvas.TextLine({area.Left + indent, area.Top + (area.Height() - LineHeight(font)) / 2}, shown, font);
}

void DrawGlyph(TCanvas canvas, TPoint center, TGlyphKind kind, TColor color)
{
    canvas.SetFillColor(ColorToArgb(color));
    canvas.SetLineColor(ColorToArgb(color));
    canvas.SetLineWidth(kind == gkCheck ? 1.8 : kind == gkFile ? 1 : 1.4);
    if (kind == gkFolder)
        canvas.NoLine();
    else
        canvas.NoFill();
    canvas.DrawPath(GlyphPath(center, kind));
}

} // namespace kestu::forms::Theme
