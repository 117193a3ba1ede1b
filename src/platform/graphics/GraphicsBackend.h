#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/TextLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// All that drawing asks of a system: which pixels a shape or a character covers, and the pixels of a PNG file.
// Colour, blending, clipping and layout happen above this, alike on every system. Only platform/graphics calls it.
namespace kestu::platform {

/// How much of each pixel of `Area` is covered, from 0 to 255, row after row without padding.
/// A mask of nothing has an empty area.
struct TMask {
    TRect Area;
    std::vector<std::uint8_t> Coverage;
};

struct TStroke {
    double Width = 1;
    bool IsRounded = false; ///< round corners and ends; otherwise mitred corners and flat ends
};

/// The part within `area` (never empty) of the path's outline, or without a stroke of its inside by the non-zero
/// winding rule. Pixel (x, y) is the square from (x, y) to (x + 1, y + 1).
TMask RasterizePath(const TPath& path, const std::optional<TStroke>& stroke, const TRect& area);

struct TGlyph {
    TMask Mask; ///< relative to the pen, which stands on the base line
    int Advance = 0;
};

/// A glyph by its number in one of the faces that a typeface draws from.
struct TGlyphId {
    std::uint32_t Face = 0;
    std::uint32_t Index = 0;

    friend bool operator==(const TGlyphId&, const TGlyphId&) = default;
};

/// A glyph of a shaped line.
struct TShapedGlyph {
    TGlyphId Id;
    TPoint Pen;                ///< from the start of the line's base line
    std::size_t Character = 0; ///< the index of the first character that it shows
};

/// A line of text ordered for display and shaped: its glyphs from left to right.
struct TShapedLine {
    std::vector<TShapedGlyph> Glyphs;
    int Width = 0;
};

/// A face at one size. Its callers keep the glyphs and take turns, so it needs neither a cache nor a lock.
class ITypeface {
public:
    virtual ~ITypeface() = default;

    /// The cap height may be left 0: it is measured from the letter H.
    virtual TFontMetrics Metrics() = 0;
    /// A character fitted to the pixel grid, from another face when this one lacks it.
    virtual TGlyph RenderGlyph(char32_t character) = 0;
    /// A line that holds characters of a right-to-left script or of one whose letters join, put in the order it is
    /// read in and with the glyphs that its letters take there. Nothing where the system draws such a line
    /// character by character, or when shaping fails: then it is drawn so.
    virtual std::optional<TShapedLine> ShapeLine(std::u32string_view /*characters*/) { return std::nullopt; }
    /// A glyph of a shaped line, fitted to the pixel grid.
    virtual TMask RenderShapedGlyph(TGlyphId /*glyph*/) { return {}; }
};

/// The installed fonts. One is opened at first use and closed, after its faces, when the module unloads.
class IFontLibrary {
public:
    virtual ~IFontLibrary() = default;

    /// Never null: on a system without fonts the glyphs are empty.
    virtual std::unique_ptr<ITypeface> OpenTypeface(const TFont& font) = 0;
};

std::unique_ptr<IFontLibrary> OpenFontLibrary();

/// The pixels of a PNG file whose stated size has been checked; nothing when it is damaged.
std::optional<TBitmap> DecodePngPixels(std::span<const std::uint8_t> file);

} // namespace kestu::platform
