/*
 * Sets the renderer's font and colours and places a line of text within a rectangle. The short
 * `DrawText` hands the font's own colour at full opacity to the long one, which measures the text
 * and ends in `TextOut`.
 */
#include "controls/VstImageBuffer.h"

namespace kestu::controls {

using namespace platform;

void TVstImageBuffer::UpdateFont(const TFont& source)
{
    fRenderer.SetFont(source);
    fRenderer.SetLineColor(ColorToArgb(source.Color));
    fRenderer.SetFillColor(ColorToArgb(source.Color));
}

void TVstImageBuffer::DrawText(std::string_view text, const TFont& font, TVstAlignment horzAlign,
                               TVstAlignment vertAlign, const TRect& textBounds)
{
    DrawText(text, font, horzAlign, vertAlign, textBounds, font.Color, 255);
}

void TVstImageBuffer::DrawText(std::string_view text, const TFont& font, TVstAlignment horzAlign,
                               TVstAlignment vertAlign, const TRect& textBounds, TColor color, std::uint8_t opacity)
{
    // The font goes first, because `TextWidth` and `TextHeight` below measure with the font the
    // renderer holds.
    fRenderer.SetFont(font);
    fRenderer.SetLineColor(ColorToArgb(color, opacity));
    fRenderer.SetFillColor(ColorToArgb(color, opacity));
    fRenderer.SetTextAlignment(txLeft, txCenter);

    const double spare = textBounds.Width() - TextWidth(text);
    // Text 40 wide in bounds of 100 leaves 60 to spare: it starts at 30 when centred and at 60 for
    // `AlignFar`. Text wider than the bounds makes the spare negative, so those two then start
    // left of the bounds.
    const double x = horzAlign == AlignNear ? 0 : horzAlign == AlignCenter ? spare / 2 : spare;
    const double height = textBounds.Height();
    const double y = vertAlign == AlignNear ? TextHeight() : vertAlign == AlignCenter ? height / 2 : height;
    TextOut(textBounds.Left + x, textBounds.Top + y, text);
}

} // namespace kestu::controls
