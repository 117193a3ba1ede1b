#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Path.h"

#include <optional>
#include <string_view>

namespace kestu::platform {

/// Where a text lies against the point it is drawn at. Vertically it is the capital letters that are placed.
enum TTextAlignment { txLeft, txTop = txLeft, txCenter, txRight, txBottom = txRight };

/// Draws anti-aliased shapes, pictures and text into a bitmap, which it borrows and whose size it follows.
/// A shape is filled with the fill colour, then outlined with the line colour; the line straddles the edge, so a
/// crisp line of one pixel lies on halves. The renderer is a small value: draw through a copy to keep its settings.
class TAgg2D {
public:
    explicit TAgg2D(TPixelMap& target) : fTarget(&target) {}

    TPixelMap& Target() const { return *fTarget; }

    /// The pixel of the target that the coordinates (0, 0) stand for.
    TPoint Origin() const { return fOrigin; }
    /// Moves the origin. The clip box stays on the pixels it covered.
    void Translate(int dx, int dy) { fOrigin = fOrigin + TPoint{dx, dy}; }

    /// Nothing is drawn outside the clip box, which is the whole target at first.
    TRect ClipBox() const { return TargetClip().Moved(-fOrigin); }
    void SetClipBox(const TRect& box) { fClip = box.Moved(fOrigin); }
    void IntersectClipBox(const TRect& box) { SetClipBox(ClipBox().Intersection(box)); }

    void SetFillColor(TRgba color) { fFillColor = color; }
    void SetLineColor(TRgba color) { fLineColor = color; }
    void SetLineWidth(double width) { fLineWidth = width; }
    void NoFill() { fFillColor.A = 0; }
    void NoLine() { fLineColor.A = 0; }

    /// Replaces every pixel in the clip box, alpha included.
    void ClearAll(TRgba color);
    /// Lays a colour over whole pixels, whatever the fill and line settings are.
    void FillRect(const TRect& area, TRgba color);
    /// The same for the outermost pixels of `area`.
    void FrameRect(const TRect& area, TRgba color);

    /// A line with round ends.
    void Line(double x1, double y1, double x2, double y2);
    void Rectangle(double x1, double y1, double x2, double y2);
    void RoundedRect(double x1, double y1, double x2, double y2, double radius);
    void RoundedRect(double x1, double y1, double x2, double y2, double topLeft, double topRight, double bottomRight,
                     double bottomLeft);
    void Ellipse(double centerX, double centerY, double radiusX, double radiusY);
    /// Fills the path as if it were closed, and outlines it with round corners and ends.
    void DrawPath(const TPath& path);

    /// Replaces pixels with those of a picture, alpha included.
    void CopyImage(const TAgg2DImage& image, const TRect& from, TPoint to);
    void CopyImage(const TAgg2DImage& image, TPoint to = {}) { CopyImage(image, image.Bounds(), to); }
    /// Lays a picture over the pixels by its alpha, unscaled.
    void BlendImage(const TAgg2DImage& image, const TRect& from, TPoint to);
    void BlendImage(const TAgg2DImage& image, TPoint to = {}) { BlendImage(image, image.Bounds(), to); }
    /// Lays the rectangle `from` of a picture over the pixels by its alpha, scaled to fill `to`.
    void TransformImage(const TAgg2DImage& image, const TRect& from, const TRect& to);
    void TransformImage(const TAgg2DImage& image, const TRect& to) { TransformImage(image, image.Bounds(), to); }

    /// Selects the face and size. The font's colour is not taken: `Text` draws in the fill colour.
    void SetFont(const TFont& font) { fFont = font; }
    const TFont& Font() const { return fFont; }
    /// Left and bottom (the base line) at first.
    void SetTextAlignment(TTextAlignment horizontal, TTextAlignment vertical);
    /// Draws one line of UTF-8 text, moved to whole pixels so that it is crisp.
    void Text(double x, double y, std::string_view text);
    double TextWidth(std::string_view text) const;
    double FontHeight() const { return fFont.PixelHeight(); }

    /// Draws one line in the font's own colour, whatever the other settings are. It is `LineHeight(font)` high.
    void TextLine(TPoint topLeft, std::string_view text, const TFont& font);

private:
    TRect TargetClip() const { return fClip ? fClip->Intersection(fTarget->Bounds()) : fTarget->Bounds(); }
    void FillPath(const TPath& path);
    void StrokePath(const TPath& path, bool isRounded);
    void DrawGlyphs(TPoint baseLine, std::string_view text, const TFont& font, TRgba color);

    TPixelMap* fTarget;
    TPoint fOrigin;
    std::optional<TRect> fClip; // in the target's pixels
    TRgba fFillColor{255, 255, 255, 255};
    TRgba fLineColor{0, 0, 0, 255};
    double fLineWidth = 1;
    TFont fFont;
    TTextAlignment fHorizontalAlignment = txLeft;
    TTextAlignment fVerticalAlignment = txBottom;
};

} // namespace kestu::platform
