#include "platform/graphics/GlyphCache.h"

#include "platform/system/Text.h"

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

} // namespace kestu::platform
