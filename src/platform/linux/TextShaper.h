#pragma once

#include "platform/graphics/GraphicsBackend.h"
#include "platform/linux/Cairo.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kestu::platform {

/// Puts a line in reading order by the Unicode bidirectional algorithm and shapes each of its runs in the face that
/// draws it, from the same font file that Cairo draws the glyphs from. One for each face and size of a typeface.
class TTextShaper {
public:
    /// `faces` (borrowed) are the fonts that the typeface draws from, `size` its em square in pixels.
    TTextShaper(const FcFontSet* faces, int size);

    /// The glyphs of `characters` from left to right, `faces` giving the index of the face of each character.
    /// Nothing when a face cannot be read or memory runs out.
    std::optional<TShapedLine> Shape(std::u32string_view characters, std::span<const std::uint32_t> faces);

private:
    using THarfBuzzFont = TReleased<hb_font_t, hb_font_destroy>;
    using THarfBuzzBuffer = TReleased<hb_buffer_t, hb_buffer_destroy>;

    /// A run of characters in one direction, script and face.
    struct TRun {
        std::size_t Start = 0;
        std::size_t Length = 0;
        bool IsRightToLeft = false;
        std::uint32_t Face = 0;
        hb_script_t Script = HB_SCRIPT_COMMON;
    };

    static std::optional<std::vector<TRun>> VisualRuns(std::u32string_view characters,
                                                       std::span<const std::uint32_t> faces);
    bool ShapeRun(std::u32string_view characters, const TRun& run, hb_position_t& pen, TShapedLine& line);
    hb_font_t* FontAt(std::uint32_t face);

    const FcFontSet* fFaces;
    int fSize;
    std::vector<THarfBuzzFont> fFonts; // by index into fFaces, each opened when first needed
    THarfBuzzBuffer fBuffer{hb_buffer_create()};
};

} // namespace kestu::platform
