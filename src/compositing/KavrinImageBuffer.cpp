/*
 * Draws and measures text on an off-screen bitmap and copies that bitmap to a canvas. The renderer
 * holds the current font, colours and text alignment, and each call that takes a font replaces
 * them. PlaceText does this for both DrawText and CalcActualTextBounds, so that drawing and
 * measuring start from the same point.
 */
#include "compositing/KavrinImageBuffer.h"

#include "platform/system/Numbers.h"
#include "platform/system/Text.h"

namespace kestu::compositing {

using namespace platform;

namespace {

/// The point that lies `share` of the way into a span of `size` placed between `low` and `high`; 0 for a place that
/// is none of the three.
double AlignedPoint(TKavrinAlign align, int low, int high, double size, double share)
{
    // For a size of 20 between 0 and 100 with a share of 0.5, the results are 10, 50 and 90. A
    // size larger than the span gives a start before `low` when centred or far.
    switch (align) {
    case AlignNear: return low + size * share;
    case AlignCenter: return low + (high - low - size) / 2 + size * share;
    case AlignFar: return high - size + size * share;
    }
    return 0;
}

} // namespace

void TKavrinImageBuffer::DrawTo(TCanvas& canvas, TPoint to) const
{
    // Only the clip box is copied. Moving it by -to finds the matching part of the picture, and
    // adding the origin finds its place on the canvas's target.
    const TRect shown = canvas.ClipBox();
    canvas.Target().CopyOpaque(fBitmap, shown.Moved(-to), shown.TopLeft() + canvas.Origin());
}

void TKavrinImageBuffer::UpdateFont(const TFont& source)
{
    TFont font = source;
    font.SetSize(source.Size());
    fRenderer.SetFont(font);
    SetTextColor(ColorToArgb(source.Color));
}

void TKavrinImageBuffer::SetTextColor(TRgba color)
{
    // Both colours are set, so text takes the same one whether the renderer strokes or fills it.
    fRenderer.SetLineColor(color);
    fRenderer.SetFillColor(color);
}

void TKavrinImageBuffer::TextOut(double x, double y, std::string_view text, const TFont& font, TKavrinColor color)
{
    if (text.empty())
        return;
    UpdateFont(font);
    // Must follow UpdateFont, which sets the font's own colour.
    SetTextColor(color.AsRgba());
    fRenderer.SetTextAlignment(txLeft, txTop);
    TextOut(x, y, text);
}

double TKavrinImageBuffer::TextWidth(std::string_view text, const TFont& font)
{
    UpdateFont(font);
    return TextWidth(text);
}

TPointF TKavrinImageBuffer::PlaceText(std::string_view text, const TFont& font, TKavrinAlign horzAlign,
                                      TKavrinAlign vertAlign, const TRect& textBounds)
{
    // The font has to be selected before TextWidth and TextHeight, which measure with whatever the
    // renderer holds.
    UpdateFont(font);
    fRenderer.SetTextAlignment(txLeft, txCenter);
    // Horizontally the start is the left end of the text, hence a share of 0; vertically it is the
    // middle of the line, hence 0.5, to match the alignment set above.
    return {AlignedPoint(horzAlign, textBounds.Left, textBounds.Right, TextWidth(text), 0),
            AlignedPoint(vertAlign, textBounds.Top, textBounds.Bottom, TextHeight(), 0.5)};
}

void TKavrinImageBuffer::DrawText(std::string_view text, const TFont& font, TKavrinAlign horzAlign,
                                  TKavrinAlign vertAlign, const TRect& textBounds, std::optional<TKavrinColor> color)
{
    const TPointF start = PlaceText(text, font, horzAlign, vertAlign, textBounds);
    if (color)
        SetTextColor(color->AsRgba());
    TextOut(start.X, start.Y, text);
}

TRect TKavrinImageBuffer::CalcActualTextBounds(std::string_view text, const TFont& font, TKavrinAlign horzAlign,
                                               TKavrinAlign vertAlign, const TRect& textBounds)
{
    const TPointF start = PlaceText(text, font, horzAlign, vertAlign, textBounds);
    // The start lies at mid-height, so the box reaches half the font height up and down from it.
    const double halfHeight = TextHeight() / 2;
    return {Round(start.X), Round(start.Y - halfHeight), Round(start.X + TextWidth(text)), Round(start.Y + halfHeight)};
}

std::string TKavrinImageBuffer::AutoTrimTextToFitBufferWidth(std::string_view text, int textMargin) const
{
    const std::string ellipsis = "\u2026";
    // Measures in the font selected last, so the caller must have chosen it beforehand. An exact
    // fit counts as too wide.
    const auto fits = [&](std::string_view shown) { return Width() > textMargin + TextWidth(shown); };
    if (Width() < 2)
        return {};
    if (fits(text))
        return std::string(text);
    while (!text.empty()) {
        // Cuts from the end by at least one byte, at a character boundary. If nothing fits, the
        // text runs empty and the ellipsis is returned alone.
        text = TruncateUtf8(text, text.size() - 1);
        if (fits(std::string(text) + ellipsis))
            break;
    }
    // Trimming drops a space left before the ellipsis.
    return std::string(Trim(text)) + ellipsis;
}

} // namespace kestu::compositing
