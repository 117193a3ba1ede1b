#include "platform/graphics/GlyphCache.h"

#include "platform/system/Text.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace kestu::platform {
namespace {

constexpr int MaxFontHeight = 512;

struct TOpenFonts {
    std::mutex Lock;
    std::unique_ptr<IFontLibrary> Library = OpenFontLibrary();
    std::map<std::tuple<int, bool, bool, std::string>, TGlyphCache, std::less<>> Caches;
};

char32_t NextShownCharacter(std::string_view text, std::size_t& index)
{
    const auto lead = static_cast<std::uint8_t>(text[index]);
    if (lead < 0x80) {
        ++index;
        return lead < ' ' || lead == 0x7F ? U' ' : lead;
    }
    const std::string_view bytes = text.substr(index, lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2);
    const bool isWhole = IsValidUtf8(bytes);
    index += isWhole ? bytes.size() : 1;
    return isWhole ? DecodeUtf8(bytes).front() : U'\uFFFD';
}

/// The characters that only a shaper draws right: those of right-to-left scripts, of scripts whose letters join or
/// stack, and the marks that steer the order of a line.
constexpr std::pair<char32_t, char32_t> ShapedRanges[] = {
    {0x0590, 0x08FF},   // Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic
    {0x0900, 0x0DFF},   // the scripts of India and Sri Lanka
    {0x0E00, 0x109F},   // Thai, Lao, Tibetan, Myanmar
    {0x1780, 0x18AF},   // Khmer, Mongolian
    {0x200E, 0x200F},   // left-to-right and right-to-left marks
    {0x202A, 0x202E},   // embeddings and overrides
    {0x2066, 0x2069},   // isolates
    {0xFB1D, 0xFDFF},   // Hebrew and Arabic presentation forms
    {0xFE70, 0xFEFF},   // Arabic presentation forms
    {0x10800, 0x10FFF}, // right-to-left scripts of the past
    {0x1E800, 0x1EFFF}, // Adlam and other right-to-left scripts
};

/// The first byte of the UTF-8 form of the first character in `ShapedRanges`.
constexpr std::uint8_t FirstShapedLead = 0xD6;

/// The lines held shaped, in each face and size: a caption is measured and drawn many times over.
constexpr std::size_t MaxShapedLines = 256;

bool NeedsShaping(std::u32string_view characters)
{
    return std::ranges::any_of(characters, [](char32_t character) {
        return std::ranges::any_of(
            ShapedRanges, [&](const auto& range) { return character >= range.first && character <= range.second; });
    });
}

std::uint64_t KeyOf(TGlyphId glyph)
{
    return std::uint64_t{glyph.Face} << 32 | glyph.Index;
}

/// How far a glyph's solid part rises above the base line.
int InkHeight(const TMask& mask)
{
    const auto solid = std::find_if(mask.Coverage.begin(), mask.Coverage.end(), [](int cover) { return cover > 100; });
    if (solid == mask.Coverage.end())
        return 0;
    return -(mask.Area.Top + static_cast<int>(solid - mask.Coverage.begin()) / mask.Area.Width());
}

} // namespace

TGlyphCache& TGlyphCache::Of(const TFont& font)
{
    static TOpenFonts fonts;
    const int height = std::clamp(font.PixelHeight(), 1, MaxFontHeight);
    const auto key = std::tie(height, font.Bold, font.Italic, font.Name);
    const std::lock_guard lock(fonts.Lock);
    if (const auto found = fonts.Caches.find(key); found != fonts.Caches.end())
        return found->second;
    TFont limited = font;
    limited.Height = -height;
    return fonts.Caches.try_emplace(key, fonts.Library->OpenTypeface(limited), fonts.Lock).first->second;
}

TGlyphCache::TGlyphCache(std::unique_ptr<ITypeface> typeface, std::mutex& lock)
    : fTypeface(std::move(typeface)), fLock(lock), fMetrics(fTypeface->Metrics())
{
    if (fMetrics.CapHeight == 0)
        fMetrics.CapHeight = InkHeight(fTypeface->RenderGlyph(U'H').Mask);
}

const TGlyph& TGlyphCache::NextGlyph(std::string_view text, std::size_t& index)
{
    const char32_t character = NextShownCharacter(text, index);
    const std::lock_guard lock(fLock);
    auto found = fGlyphs.find(character);
    if (found == fGlyphs.end())
        found = fGlyphs.emplace(character, fTypeface->RenderGlyph(character)).first;
    return found->second;
}

std::optional<TShapedLine> TGlyphCache::ShapedLine(std::string_view text)
{
    // Latin text, which is nearly all there is, is told by its bytes alone.
    if (std::ranges::none_of(text, [](char byte) { return static_cast<std::uint8_t>(byte) >= FirstShapedLead; }))
        return std::nullopt;
    std::u32string characters;
    for (std::size_t index = 0; index < text.size();)
        characters.push_back(NextShownCharacter(text, index));
    if (!NeedsShaping(characters))
        return std::nullopt;

    const std::lock_guard lock(fLock);
    if (const auto found = fShapedLines.find(std::string(text)); found != fShapedLines.end())
        return found->second;
    std::optional<TShapedLine> line = fTypeface->ShapeLine(characters);
    if (line) {
        if (fShapedLines.size() >= MaxShapedLines)
            fShapedLines.clear();
        fShapedLines.emplace(text, *line);
    }
    return line;
}

const TMask& TGlyphCache::ShapedGlyph(TGlyphId glyph)
{
    const std::lock_guard lock(fLock);
    auto found = fShapedGlyphs.find(KeyOf(glyph));
    if (found == fShapedGlyphs.end())
        found = fShapedGlyphs.emplace(KeyOf(glyph), fTypeface->RenderShapedGlyph(glyph)).first;
    return found->second;
}

std::size_t NextCharacter(std::string_view text, std::size_t index)
{
    NextShownCharacter(text, index);
    return index;
}

} // namespace kestu::platform
