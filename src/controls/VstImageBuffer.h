#pragma once

#include "controls/VstBase.h"

namespace kestu::controls {

/// An off-screen picture with a renderer over its pixels.
class TVstImageBuffer {
public:
    TVstImageBuffer() = default;
    TVstImageBuffer(const TVstImageBuffer&) = delete;
    TVstImageBuffer& operator=(const TVstImageBuffer&) = delete;

    int Width() const { return fPixelMap.Width(); }
    int Height() const { return fPixelMap.Height(); }
    void SetSize(int width, int height) { fPixelMap.SetSize(width, height); }

    platform::TPixelMap& PixelMap() { return fPixelMap; }
    platform::TAgg2D& BufferInterface() { return fRenderer; }
    const platform::TAgg2DImage& AsImage() const { return fPixelMap; }

    /// Copies the whole picture to the canvas's origin.
    void DrawTo(TCanvas& canvas) const { canvas.CopyImage(fPixelMap); }
    /// Copies the colours of a bitmap, ignoring its alpha.
    void Draw(int x, int y, const TBitmap& bitmap) { fPixelMap.CopyOpaque(bitmap, bitmap.Bounds(), {x, y}); }
    /// These lay a bitmap, or a part of it, over the picture by its alpha; the last one scales it.
    void TransformImage(const TBitmap& bitmap, TPoint to = {}) { fRenderer.BlendImage(bitmap, to); }
    void TransformImage(const TBitmap& bitmap, const TRect& from, TPoint to) { fRenderer.BlendImage(bitmap, from, to); }
    void TransformImage(const TBitmap& bitmap, const TRect& from, const TRect& to)
    {
        fRenderer.TransformImage(bitmap, from, to);
    }

    /// Selects the font, and its colour for lines and fills.
    void UpdateFont(const TFont& source);
    void TextOut(double x, double y, std::string_view text) { fRenderer.Text(x, y, text); }
    double TextWidth(std::string_view text) const { return fRenderer.TextWidth(text); }
    double TextHeight() const { return fRenderer.FontHeight(); }

    /// Vertically it is the text's centre line that is placed: one font height below the top for `AlignNear`, and on
    /// the bottom edge for `AlignFar`.
    void DrawText(std::string_view text, const TFont& font, TVstAlignment horzAlign, TVstAlignment vertAlign,
                  const TRect& textBounds);
    void DrawText(std::string_view text, const TFont& font, TVstAlignment horzAlign, TVstAlignment vertAlign,
                  const TRect& textBounds, TColor color, std::uint8_t opacity);

private:
    platform::TPixelMap fPixelMap{10, 10};
    platform::TAgg2D fRenderer{fPixelMap};
};

} // namespace kestu::controls
