#include "platform/graphics/Agg2D.h"
#include "platform/graphics/GlyphCache.h"
#include "platform/system/Text.h"

#include "support/AllocationCounter.h"
#include "support/Pictures.h"

#include <gmock/gmock.h>
#include <hb.h>

namespace kestu::platform {
namespace {

using testing::ElementsAreArray;

constexpr TPixel Page = 0xFFFFFFFF;

/// A face with Hebrew, Arabic and Latin letters, which the project installs.
const TFont Sans{"DejaVu Sans", -13};
constexpr const char* SansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// How HarfBuzz on its own shapes one run of `Sans`: the glyphs from left to right, the characters they show, and
/// the width in whole pixels.
struct TReferenceLine {
    std::vector<std::uint32_t> Glyphs;
    std::vector<std::size_t> Characters;
    int Width = 0;
};

TReferenceLine ShapedByHarfBuzz(std::string_view text, int size = Sans.PixelHeight())
{
    hb_blob_t* blob = hb_blob_create_from_file(SansFile);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_font_set_scale(font, size * 64, size * 64);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(std::u32string(DecodeUtf8(text)).c_str()), -1, 0,
                        -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);

    TReferenceLine line;
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    hb_position_t width = 0;
    for (unsigned i = 0; i < count; ++i) {
        line.Glyphs.push_back(glyphs[i].codepoint);
        line.Characters.push_back(glyphs[i].cluster);
        width += positions[i].x_advance;
    }
    line.Width = static_cast<int>(std::lround(width / 64.0));
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return line;
}

TShapedLine Shaped(std::string_view text)
{
    return TGlyphCache::Of(Sans).ShapedLine(text).value_or(TShapedLine{});
}

std::vector<std::uint32_t> GlyphsOf(const TShapedLine& line)
{
    std::vector<std::uint32_t> glyphs;
    for (const TShapedGlyph& glyph : line.Glyphs)
        glyphs.push_back(glyph.Id.Index);
    return glyphs;
}

std::vector<std::size_t> CharactersOf(const TShapedLine& line)
{
    std::vector<std::size_t> characters;
    for (const TShapedGlyph& glyph : line.Glyphs)
        characters.push_back(glyph.Character);
    return characters;
}

/// Names of a Hebrew and of an Arabic drum, each read from the right: its first character is drawn rightmost.
constexpr std::string_view RightToLeftNames[] = {
    "\u05EA\u05D5\u05E3 \u05DE\u05E8\u05D9\u05DD",             // tof miriam
    "\u0637\u0628\u0644\u0629 \u0643\u0628\u064A\u0631\u0629", // tabla kabira
};

/// Lines that need neither ordering nor joining, in the faces and styles that the editor draws with: pairs that a
/// shaper would kern or join ("AV", "To", "fi"), accents precomposed and combining, Greek and Cyrillic.
const struct {
    TFont Font;
    const char* Text;
} LatinLines[] = {
    {{}, "Caf\xC3\xA9 Kick 01.wav \xE2\x80\x93 AVA To fi ffl"},
    {{"Tahoma", -11, clBlack, true}, "Snare (Bright) \xC5\xB4 ~/Kits/\xC3\x86gir"},
    {{"Tahoma", -11, clBlack, false, true}, "Hi-Hat Open e\xCC\x81 n\xCC\x83"},
    {{"DejaVu Sans", -13}, "Office AV T\xC3\xA5 \xD0\x91\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB0 \xCE\xA4\xCF\x8D\xCE\xBC"},
    {{"Tahoma", -16}, "Waveform \xE2\x80\xA6 100%"},
};

/// Such lines are drawn as they were before any line was shaped: glyph after glyph, each at the pen where the one
/// before it ended. Drawn so one character at a time, a line must give the pixels that drawing it whole gives, whatever
/// faces the machine has.
TEST(CairoText, TextThatNeedsNoShapingKeepsItsPixels)
{
    for (const auto& [font, text] : LatinLines) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TGlyphCache::Of(font).ShapedLine(text));

        TBitmap whole(240, 20, Page);
        TAgg2D(whole).TextLine({2, 2}, text, font);
        TBitmap byCharacter(240, 20, Page);
        TAgg2D agg(byCharacter);
        int pen = 2;
        const std::string_view line(text);
        for (std::size_t index = 0; index < line.size();) {
            const std::size_t start = index;
            const int advance = TGlyphCache::Of(font).NextGlyph(line, index).Advance;
            agg.TextLine({pen, 2}, line.substr(start, index - start), font);
            pen += advance;
        }
        EXPECT_EQ(whole, byCharacter);
        EXPECT_NE(whole, TBitmap(240, 20, Page));
    }
}

TEST(CairoText, RightToLeftNamesAreDrawnFromTheRightInHarfBuzzGlyphs)
{
    for (const std::string_view name : RightToLeftNames) {
        const TReferenceLine expected = ShapedByHarfBuzz(name);
        const TShapedLine line = Shaped(name);
        EXPECT_THAT(GlyphsOf(line), ElementsAreArray(expected.Glyphs)) << name;
        EXPECT_THAT(CharactersOf(line), ElementsAreArray(expected.Characters)) << name;
        ASSERT_FALSE(line.Glyphs.empty());
        EXPECT_EQ(line.Glyphs.back().Character, 0u) << name;
        EXPECT_TRUE(std::ranges::is_sorted(line.Glyphs, {}, [](const TShapedGlyph& glyph) { return glyph.Pen.X; }));
        EXPECT_EQ(MeasureText(Sans, name), expected.Width) << name;
    }
}

TEST(CairoText, TheCaretInARightToLeftNameStandsWhereItsShapedStartEnds)
{
    for (const std::string_view name : RightToLeftNames) {
        const std::u32string characters = DecodeUtf8(name);
        for (std::size_t count = 0; count <= characters.size(); ++count) {
            const std::string start = EncodeUtf8(characters.substr(0, count));
            // Joined letters may leave two starts of one width: either will do.
            const int x = ShapedByHarfBuzz(start).Width;
            EXPECT_EQ(ShapedByHarfBuzz(name.substr(0, CaretIndexAt(Sans, name, x))).Width, x) << start;
        }
    }
}

TEST(CairoText, ArabicLettersTakeTheFormsThatJoinThem)
{
    // beh, yeh, teh: the first joins to the left, the last to the right, the middle one both ways.
    const std::string_view word = "\u0628\u064A\u062A";
    std::vector<std::uint32_t> isolated;
    for (const std::string_view letter : {"\u062A", "\u064A", "\u0628"})
        isolated.push_back(ShapedByHarfBuzz(letter).Glyphs.at(0));
    const std::vector<std::uint32_t> joined = GlyphsOf(Shaped(word));
    ASSERT_EQ(joined.size(), 3u);
    for (std::size_t i = 0; i < joined.size(); ++i)
        EXPECT_NE(joined[i], isolated[i]) << "letter " << 2 - i << " is not joined";
    EXPECT_EQ(joined, ShapedByHarfBuzz(word).Glyphs);
}

TEST(CairoText, RightToLeftWordsInALeftToRightLineKeepTheirPlace)
{
    // "Kick " and ".wav" stay as they are read; the Hebrew word between them is turned round.
    const TShapedLine line = Shaped("Kick \u05EA\u05D5\u05E3.wav");
    EXPECT_THAT(CharactersOf(line), ElementsAreArray<std::size_t>({0, 1, 2, 3, 4, 7, 6, 5, 8, 9, 10, 11}));
}

TEST(CairoText, ALineIsPaintedInTheOrderItIsRead)
{
    // Shin then mem: the mem is painted at the left, the shin beside it.
    const auto paint = [](std::initializer_list<std::pair<int, std::string_view>> pieces) {
        TBitmap bitmap(40, 20, Page);
        for (const auto& [left, text] : pieces)
            TAgg2D(bitmap).TextLine({2 + left, 2}, text, Sans);
        return bitmap;
    };
    const std::string_view shin = "\u05E9";
    const std::string_view mem = "\u05DD";
    EXPECT_EQ(paint({{0, "\u05E9\u05DD"}}), paint({{0, mem}, {MeasureText(Sans, mem), shin}}));
}

TEST(CairoText, ShortenedRightToLeftNamesFitByTheirShapedWidthAndLoseNoMore)
{
    constexpr char32_t Ellipsis = U'\u2026';
    const auto widthOf = [](std::u32string_view text) { return ShapedByHarfBuzz(EncodeUtf8(text)).Width; };
    for (const std::string_view name : RightToLeftNames) {
        const std::u32string characters = DecodeUtf8(name);
        for (int width = widthOf(U"\u2026"); width < widthOf(characters); ++width) {
            // An ellipsis, then as much of the end as fits.
            const std::u32string end = DecodeUtf8(EllipsizeTextStart(Sans, name, width));
            ASSERT_TRUE(end.starts_with(Ellipsis) && characters.ends_with(end.substr(1))) << EncodeUtf8(end);
            EXPECT_LE(widthOf(end), width) << EncodeUtf8(end);
            const std::size_t kept = end.size() - 1;
            EXPECT_GT(widthOf(Ellipsis + characters.substr(characters.size() - kept - 1)), width) << EncodeUtf8(end);

            // As much of the start as fits, then an ellipsis.
            const std::u32string start = DecodeUtf8(EllipsizeText(Sans, name, width));
            ASSERT_TRUE(start.ends_with(Ellipsis) && characters.starts_with(start.substr(0, start.size() - 1)))
                << EncodeUtf8(start);
            EXPECT_LE(widthOf(start), width) << EncodeUtf8(start);
            const std::size_t next = start.size() - 1;
            if (characters[next] != U' ') {
                EXPECT_GT(widthOf(characters.substr(0, next + 1) + Ellipsis), width) << EncodeUtf8(start);
            }

            for (const std::string_view line : WrapText(Sans, name, width))
                EXPECT_LE(ShapedByHarfBuzz(line).Width, width) << line;
        }
    }
}

TEST(CairoText, MemoryThatRunsOutWhileAShapedLineIsDrawnLeavesItWhole)
{
    // A size that nothing else draws in, so that each step from opening the face on is taken.
    const TFont font{"DejaVu Sans", -17};
    const std::string_view name = RightToLeftNames[1];
    const int width = ShapedByHarfBuzz(name, font.PixelHeight()).Width;
    const auto drawIn = [&](const TFont& face) {
        TBitmap bitmap(120, 30, Page);
        TAgg2D(bitmap).TextLine({2, 2}, name, face);
        return bitmap;
    };
    const auto draw = [&] { return drawIn(font); };
    // Fontconfig matches names regardless of case, so this is the same face, held by another cache.
    const TBitmap expected = drawIn({"dejavu sans", font.Height});
    std::vector<TBitmap> drawnAfterFailures;
    for (std::size_t k = 0;; ++k) {
        bool failed = false;
        {
            const test::TFailingAllocations failing(k);
            try {
                EXPECT_EQ(MeasureText(font, name), width) << k;
                draw();
            } catch (const std::bad_alloc&) {
            }
            failed = failing.Failed();
        }
        if (!failed)
            break;
        EXPECT_EQ(MeasureText(font, name), width) << k;
        drawnAfterFailures.push_back(draw());
    }
    EXPECT_FALSE(drawnAfterFailures.empty());
    for (const TBitmap& drawn : drawnAfterFailures)
        EXPECT_EQ(drawn, expected);
    EXPECT_NE(expected, TBitmap(120, 30, Page));
}

} // namespace
} // namespace kestu::platform
