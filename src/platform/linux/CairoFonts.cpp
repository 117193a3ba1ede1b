#include "platform/linux/Cairo.h"
#include "platform/linux/TextShaper.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <string>

namespace kestu::platform {
namespace {

using TFontConfig = TReleased<FcConfig, FcConfigDestroy>;
using TFontPattern = TReleased<FcPattern, FcPatternDestroy>;
using TFontSet = TReleased<FcFontSet, FcFontSetDestroy>;
using TCairoFontFace = TReleased<cairo_font_face_t, cairo_font_face_destroy>;
using TCairoFontOptions = TReleased<cairo_font_options_t, cairo_font_options_destroy>;
using TCairoFont = TReleased<cairo_scaled_font_t, cairo_scaled_font_destroy>;

/// The package "fonts-wine" holds a free face with Tahoma's widths, in a folder that fontconfig does not search.
constexpr const char* ExtraFontFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

/// What stands in for a missing face, best first. Captions are laid out for a narrow one.
constexpr const char* FallbackFamilies[] = {"Tahoma", "Liberation Sans", "DejaVu Sans Condensed", "sans-serif"};

/// Above this, strokes of one pixel look spindly.
constexpr int MaxBitmapHeight = 13;

const FcChar8* AsFontText(const char* text)
{
    return reinterpret_cast<const FcChar8*>(text);
}

int WholePixels(double length)
{
    return static_cast<int>(std::lround(length));
}

/// The installed faces from the best match down, leaving out those that add no characters.
TFontSet MatchingFaces(FcConfig* config, const TFont& font)
{
    const TFontPattern pattern(FcPatternCreate());
    if (!config || !pattern)
        return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, AsFontText(font.Name.c_str()));
    for (const char* family : FallbackFamilies)
        FcPatternAddString(pattern.get(), FC_FAMILY, AsFontText(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, font.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return TFontSet(FcFontSort(config, pattern.get(), FcTrue, nullptr, &result));
}

int FaceProperty(const FcPattern* face, const char* name)
{
    int value = 0;
    FcPatternGetInteger(face, name, 0, &value);
    return value;
}

/// Names the face to Cairo by its file, so that neither the desktop's settings nor the host's have a say in its look.
TCairoFont OpenCairoFont(const FcPattern* face, const TFont& font)
{
    FcChar8* file = nullptr;
    const TFontPattern pattern(FcPatternCreate());
    if (!pattern || FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;
    const bool needsSlant = font.Italic && FaceProperty(face, FC_SLANT) == FC_SLANT_ROMAN;
    FcPatternAddString(pattern.get(), FC_FILE, file);
    FcPatternAddInteger(pattern.get(), FC_INDEX, FaceProperty(face, FC_INDEX));
    FcPatternAddBool(pattern.get(), FC_EMBOLDEN, font.Bold && FaceProperty(face, FC_WEIGHT) <= FC_WEIGHT_MEDIUM);
    // Hand-drawn bitmaps are the crispest form of small letters, but cannot be slanted.
    FcPatternAddBool(pattern.get(), FC_EMBEDDED_BITMAP, font.PixelHeight() <= MaxBitmapHeight && !needsSlant);
    const TCairoFontFace cairoFace(cairo_ft_font_face_create_for_pattern(pattern.get()));

    const TCairoFontOptions options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);

    constexpr double Slant = -0.2;
    const double size = font.PixelHeight();
    const cairo_matrix_t scale{size, 0, needsSlant ? Slant * size : 0, size, 0, 0};
    const cairo_matrix_t identity{1, 0, 0, 1, 0, 0};
    TCairoFont scaled(cairo_scaled_font_create(cairoFace.get(), &scale, &identity, options.get()));
    return cairo_scaled_font_status(scaled.get()) == CAIRO_STATUS_SUCCESS ? std::move(scaled) : nullptr;
}

/// A glyph drawn with its pen at (0, 0).
TGlyph DrawGlyph(cairo_scaled_font_t* font, const cairo_glyph_t& glyph)
{
    cairo_text_extents_t ink{};
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &ink);
    const TRect area = TRect::FromSize(WholePixels(ink.x_bearing), WholePixels(ink.y_bearing), WholePixels(ink.width),
                                       WholePixels(ink.height));
    const TCairoMaskCanvas canvas(area.Inflated(1, 1));
    cairo_set_scaled_font(canvas.Context(), font);
    cairo_show_glyphs(canvas.Context(), &glyph, 1);
    return {canvas.Mask(), WholePixels(ink.x_advance)};
}

bool IsMark(char32_t character)
{
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return character == U'\u200C' || character == U'\u200D';
    }
}

std::optional<cairo_glyph_t> GlyphOf(cairo_scaled_font_t* font, char32_t character)
{
    FcChar8 text[FC_UTF8_MAX_LEN];
    const int length = FcUcs4ToUtf8(character, text);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(font, 0, 0, reinterpret_cast<const char*>(text), length, &glyphs, &count, nullptr,
                                     nullptr, nullptr);
    const TReleased<cairo_glyph_t, cairo_glyph_free> owner(glyphs);
    return count > 0 ? std::optional(glyphs[0]) : std::nullopt;
}

class TCairoTypeface final : public ITypeface {
public:
    TCairoTypeface(FcConfig* config, const TFont& font)
        : fFont(font), fFaces(MatchingFaces(config, font)),
          fOpened(fFaces ? static_cast<std::size_t>(fFaces->nfont) : 0)
    {}

    TFontMetrics Metrics() override
    {
        cairo_scaled_font_t* font = FontFor(U'H');
        if (!font)
            return {fFont.PixelHeight(), fFont.PixelHeight() / 5, 0};
        cairo_font_extents_t extents{};
        cairo_scaled_font_extents(font, &extents);
        return {WholePixels(extents.ascent), WholePixels(extents.descent), 0};
    }

    TGlyph RenderGlyph(char32_t character) override
    {
        cairo_scaled_font_t* font = FontFor(character);
        const std::optional<cairo_glyph_t> glyph = font ? GlyphOf(font, character) : std::nullopt;
        return glyph ? DrawGlyph(font, *glyph) : TGlyph{{}, fFont.PixelHeight() / 2};
    }

    std::optional<TShapedLine> ShapeLine(std::u32string_view characters) override
    {
        if (fOpened.empty())
            return std::nullopt;
        std::vector<std::uint32_t> faces(characters.size());
        for (std::size_t i = 0; i < characters.size(); ++i) {
            // A mark stays in the face of its letter, where it can be put in its place.
            const bool staysInFace = i > 0 && IsMark(characters[i]) && Has(faces[i - 1], characters[i]);
            faces[i] = staysInFace ? faces[i - 1] : static_cast<std::uint32_t>(FaceFor(characters[i]));
        }
        return fShaper.Shape(characters, faces);
    }

    TMask RenderShapedGlyph(TGlyphId glyph) override
    {
        cairo_scaled_font_t* font = glyph.Face < fOpened.size() ? FontAt(glyph.Face) : nullptr;
        return font ? DrawGlyph(font, {glyph.Index, 0, 0}).Mask : TMask{};
    }

private:
    bool Has(std::size_t face, char32_t character) const
    {
        FcCharSet* characters = nullptr;
        return FcPatternGetCharSet(fFaces->fonts[face], FC_CHARSET, 0, &characters) == FcResultMatch &&
               FcCharSetHasChar(characters, character);
    }

    /// The index of the best face that has the character, else of the best face, which draws its sign for a missing
    /// one. Only call it when there are faces.
    std::size_t FaceFor(char32_t character)
    {
        for (std::size_t i = 0; i < fOpened.size(); ++i)
            if (Has(i, character) && FontAt(i))
                return i;
        return 0;
    }

    cairo_scaled_font_t* FontFor(char32_t character) { return fOpened.empty() ? nullptr : FontAt(FaceFor(character)); }

    cairo_scaled_font_t* FontAt(std::size_t index)
    {
        if (!fOpened[index])
            fOpened[index] = OpenCairoFont(fFaces->fonts[index], fFont);
        return fOpened[index].get();
    }

    TFont fFont;
    TFontSet fFaces;
    std::vector<TCairoFont> fOpened; // by index into fFaces, each opened when first needed
    TTextShaper fShaper{fFaces.get(), fFont.PixelHeight()};
};

/// Has a fontconfig configuration of its own: the process's current one may be the host's.
class TCairoFontLibrary final : public IFontLibrary {
public:
    TCairoFontLibrary() : fConfig(FcInitLoadConfigAndFonts())
    {
        if (fConfig)
            for (const char* file : ExtraFontFiles)
                FcConfigAppFontAddFile(fConfig.get(), AsFontText(file));
    }

    std::unique_ptr<ITypeface> OpenTypeface(const TFont& font) override
    {
        return std::make_unique<TCairoTypeface>(fConfig.get(), font);
    }

private:
    TFontConfig fConfig;
};

} // namespace

std::unique_ptr<IFontLibrary> OpenFontLibrary()
{
    KeepCairoLoaded();
    return std::make_unique<TCairoFontLibrary>();
}

} // namespace kestu::platform
