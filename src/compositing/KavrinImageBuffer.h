#pragma once

#include "compositing/Kavrin2D.h"
#include "forms/Types.h"

namespace kestu::compositing {

using forms::TCanvas;
using forms::TFont;

/// A place along one axis: left or top, centre, right or bottom.
enum TKavrinAlign { AlignNear, AlignCenter, AlignFar };

/// An off-screen picture of at least one pixel, with a renderer and the pixel operations over it.
class TKavrinImageBuffer {
public:
    TKavrinImageBuffer() = default;
    TKavrinImageBuffer(const TKavrinImageBuffer&) = delete;
    TKavrinImageBuffer& operator=(const TKavrinImageBuffer&) = delete;

    int Width() const { return fBitmap.Width(); }
    int Height() const { return fBitmap.Height(); }
    void SetSize(int width, int height) { fBitmap.SetSize(std::max(width, 1), std::max(height, 1)); }

    platform::TAgg2D& BufferInterface() { return fRenderer; }
    TKavrin2D& KavrinInterface() { return fOperations; }
    const TBitmap& AsImage() const { return fBitmap; }

    /// Copies the picture to a canvas, opaque.
    void DrawTo(TCanvas& canvas, TPoint to = {}) const;
    /// Lays the picture over a canvas by its alpha, scaled into the area.
    void AlphaBlendTo(TCanvas& canvas, const TRect& area) const { canvas.TransformImage(fBitmap, area); }
    /// Copies the colours of a bitmap, ignoring its alpha.
    void Draw(int x, int y, const TBitmap& bitmap) { fBitmap.CopyOpaque(bitmap, bitmap.Bounds(), {x, y}); }
    /// These lay a bitmap, or a part of it, over the picture by its alpha.
    void TransformImage(const TBitmap& bitmap, TPoint to = {}) { fRenderer.BlendImage(bitmap, to); }
    void TransformImage(const TBitmap& bitmap, const TRect& from, TPoint to) { fRenderer.BlendImage(bitmap, from, to); }

    /// Selects the font, and its colour for lines and fills.
    void UpdateFont(const TFont& source);
    void TextOut(double x, double y, std::string_view text) { fRenderer.Text(x, y, text); }
    /// With its top left corner at the point.
    void TextOut(double x, double y, std::string_view text, const TFont& font, TKavrinColor color);
    double TextWidth(std::string_view text) const { return fRenderer.TextWidth(text); }
    double TextWidth(std::string_view text, const TFont& font);
    double TextHeight() const { return fRenderer.FontHeight(); }

    /// In the font's colour, unless another is given.
    void DrawText(std::string_view text, const TFont& font, TKavrinAlign horzAlign, TKavrinAlign vertAlign,
                  const TRect& textBounds, std::optional<TKavrinColor> color = {});
    /// What `DrawText` would cover.
    TRect CalcActualTextBounds(std::string_view text, const TFont& font, TKavrinAlign horzAlign, TKavrinAlign vertAlign,
                               const TRect& textBounds);
    /// The text, shortened with an ellipsis until it and the margin are narrower than the picture.
    std::string AutoTrimTextToFitBufferWidth(std::string_view text, int textMargin) const;

private:
    void SetTextColor(platform::TRgba color);
    /// Selects the font, and answers where the text's line starts, at its middle.
    platform::TPointF PlaceText(std::string_view text, const TFont& font, TKavrinAlign horzAlign,
                                TKavrinAlign vertAlign, const TRect& textBounds);

    TBitmap fBitmap{1, 1};
    platform::TAgg2D fRenderer{fBitmap};
    TKavrin2D fOperations{fBitmap};
};

} // namespace kestu::compositing
