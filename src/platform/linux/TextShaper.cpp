/*
 * Turns a line of characters into placed glyphs in two stages. The line is first cut into runs,
 * listed from left to right as they are shown, in each of which level, face and script stay the
 * same. Each run is then shaped with HarfBuzz, and one pen position passes from run to run so that
 * the glyphs line up. Fonts are opened on first use and kept, and one buffer serves every run, so
 * a shaper changes its own state while it works.
 */
#include "platform/linux/TextShaper.h"

#include <fribidi.h>

#include <climits>
#include <numeric>

namespace kestu::platform {
namespace {

using THarfBuzzBlob = TReleased<hb_blob_t, hb_blob_destroy>;
using THarfBuzzFace = TReleased<hb_face_t, hb_face_destroy>;

// The casts of character pointers to FriBidi's and HarfBuzz's types below rely on these equal
// sizes.
static_assert(sizeof(FriBidiChar) == sizeof(char32_t) && sizeof(hb_codepoint_t) == sizeof(char32_t));

/// From 26.6 fixed point to the nearest whole pixel.
int WholePixels(hb_position_t position)
{
    // Adding half a pixel (32 of 64 units) before the shift rounds halves upwards: 96 units, or
    // 1.5 pixels, give 2, and -96 give -1.
    return (position + 32) >> 6;
}

bool IsAnyScript(hb_script_t script)
{
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

/// The script of each character. Blanks, digits, punctuation and marks belong to the script before them, or at the
/// start of the line to the first one after them.
std::vector<hb_script_t> ScriptsOf(std::u32string_view characters)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(characters.size(), HB_SCRIPT_COMMON);
    std::optional<hb_script_t> last;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, characters[i]);
        if (IsAnyScript(script))
            last = script;
        // Until a real script turns up the entry stays common, which is how the search below finds
        // the end of the unresolved start.
        if (last)
            scripts[i] = *last;
    }
    const auto first = std::ranges::find_if(scripts, IsAnyScript);
    // For "12 ab" the digits and the blank take the script of "a". With no real script in the
    // line, everything stays common.
    std::fill(scripts.begin(), first, first == scripts.end() ? HB_SCRIPT_COMMON : *first);
    return scripts;
}

} // namespace

// The font slots are all made here, empty, so that an index into the set is also an index into
// fFonts. Without a set there are no slots, and shaping any line fails.
TTextShaper::TTextShaper(const FcFontSet* faces, int size)
    : fFaces(faces), fSize(size), fFonts(faces ? static_cast<std::size_t>(faces->nfont) : 0)
{
    // Marks that only steer the order take no room and show nothing.
    hb_buffer_set_flags(fBuffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
}

std::optional<TShapedLine> TTextShaper::Shape(std::u32string_view characters, std::span<const std::uint32_t> faces)
{
    const std::optional<std::vector<TRun>> runs = VisualRuns(characters, faces);
    if (!runs)
        return std::nullopt;
    TShapedLine line;
    hb_position_t pen = 0;
    for (const TRun& run : *runs)
        if (!ShapeRun(characters, run, pen, line))
            return std::nullopt;
    // The pen stays in 1/64 pixel until here, so rounding errors do not add up: ten advances of
    // 538 units make 5380, or 84 pixels, where rounding each to 8 would make 80.
    line.Width = WholePixels(pen);
    return line;
}

std::optional<std::vector<TTextShaper::TRun>> TTextShaper::VisualRuns(std::u32string_view characters,
                                                                      std::span<const std::uint32_t> faces)
{
    // FriBidi and HarfBuzz count in int, hence the upper limit. An empty line gives nothing, just
    // as a failure does.
    if (characters.empty() || characters.size() > INT_MAX || faces.size() != characters.size())
        return std::nullopt;
    const auto count = static_cast<FriBidiStrIndex>(characters.size());
    const auto* text = reinterpret_cast<const FriBidiChar*>(characters.data());
    std::vector<FriBidiCharType> types(characters.size());
    std::vector<FriBidiBracketType> brackets(characters.size());
    std::vector<FriBidiLevel> levels(characters.size());
    std::vector<FriBidiStrIndex> order(characters.size());
    // FriBidi permutes this map in place, so it must start as the identity; afterwards
    // order[shown] is the index in the text of the character shown at that place.
    std::iota(order.begin(), order.end(), 0);
    // A line takes the direction of its first letter that has one: a Hebrew name reads from the right, a path from
    // the left.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    fribidi_get_bidi_types(text, count, types.data());
    fribidi_get_bracket_types(text, count, types.data(), brackets.data());
    // The first call replaces the neutral direction with the one it found, and the second needs
    // that along with the levels, so their order matters. Both return 0 on failure.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, levels.data()) == 0 ||
        fribidi_reorder_line(0, types.data(), count, 0, direction, levels.data(), nullptr, order.data()) == 0)
        return std::nullopt;

    const std::vector<hb_script_t> scripts = ScriptsOf(characters);
    std::vector<TRun> runs;
    // With "ab " followed by two Hebrew letters, the order is 0 1 2 4 3. The first three make a
    // run at 0 of length 3; 4 starts a right-to-left run, and 3 extends it to start 3, length 2.
    for (std::size_t shown = 0; shown < order.size(); ++shown) {
        const auto at = static_cast<std::size_t>(order[shown]);
        const bool isRightToLeft = levels[at] % 2 != 0;
        if (!runs.empty()) {
            TRun& run = runs.back();
            // A right-to-left run grows towards the start of the text. At start 0 the subtraction
            // wraps to a value that no index equals, so the run ends there.
            const std::size_t next = run.IsRightToLeft ? run.Start - 1 : run.Start + run.Length;
            if (at == next && levels[at] == levels[order[shown - 1]] && faces[at] == run.Face &&
                scripts[at] == run.Script) {
                // Start remains the lowest index in the text in either direction, since HarfBuzz
                // takes a run in text order.
                run.Start = std::min(run.Start, at);
                ++run.Length;
                continue;
            }
        }
        runs.push_back({at, 1, isRightToLeft, faces[at], scripts[at]});
    }
    return runs;
}

bool TTextShaper::ShapeRun(std::u32string_view characters, const TRun& run, hb_position_t& pen, TShapedLine& line)
{
    hb_font_t* font = FontAt(run.Face);
    if (!font)
        return false;
    hb_buffer_t* buffer = fBuffer.get();
    // This drops the text, direction and script of the previous run but keeps the flags set in the
    // constructor.
    hb_buffer_clear_contents(buffer);
    // The whole line goes in as the context of the run, so that letters join across the edges of runs.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(characters.data()),
                        static_cast<int>(characters.size()), static_cast<unsigned>(run.Start),
                        static_cast<int>(run.Length));
    hb_buffer_set_direction(buffer, run.IsRightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.Script);
    hb_shape(font, buffer, nullptr, 0);
    if (!hb_buffer_allocation_successful(buffer))
        return false;

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // HarfBuzz delivers the glyphs of a right-to-left run from left to right too, so the pen
    // advances the same way for both. Clusters are indices into the whole line, because the whole
    // line was added.
    for (unsigned i = 0; i < count; ++i) {
        // Y grows upwards in HarfBuzz and downwards in a picture.
        const TPoint place{WholePixels(pen + positions[i].x_offset), -WholePixels(positions[i].y_offset)};
        line.Glyphs.push_back({{run.Face, glyphs[i].codepoint}, place, glyphs[i].cluster});
        pen += positions[i].x_advance;
    }
    return true;
}

hb_font_t* TTextShaper::FontAt(std::uint32_t face)
{
    if (face >= fFonts.size())
        return nullptr;
    // A slot is filled only after the file has been opened, so a face that failed is tried again
    // on the next call.
    if (!fFonts[face]) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fFaces->fonts[face], FC_FILE, 0, &file) != FcResultMatch)
            return nullptr;
        FcPatternGetInteger(fFaces->fonts[face], FC_INDEX, 0, &index);
        const THarfBuzzBlob blob(hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file)));
        if (!blob)
            return nullptr;
        // Fontconfig keeps the named instance of a variable face in the upper half of the index.
        const THarfBuzzFace harfBuzzFace(hb_face_create(blob.get(), static_cast<unsigned>(index) & 0xFFFF));
        // The font holds its own reference to the face, and the face to the blob, so the local
        // owners may let go at the end of this block.
        THarfBuzzFont font(hb_font_create(harfBuzzFace.get()));
        // 64 units to the pixel make HarfBuzz answer in the 26.6 form that WholePixels expects: at
        // size 16 an em is 1024 units, and an advance of half an em is 512, or 8 pixels.
        hb_font_set_scale(font.get(), fSize * 64, fSize * 64);
        hb_font_set_ppem(font.get(), static_cast<unsigned>(fSize), static_cast<unsigned>(fSize));
        fFonts[face] = std::move(font);
    }
    return fFonts[face].get();
}

} // namespace kestu::platform
