#include "platform/graphics/TextLayout.h"

#include "platform/graphics/GlyphCache.h"

namespace kestu::platform {
namespace {

constexpr std::string_view EllipsisText = "\xE2\x80\xA6";

/// How many bytes of whole characters fit into `maxWidth`.
std::size_t FittingLength(TGlyphCache& glyphs, std::string_view text, int maxWidth)
{
    std::size_t length = 0;
    for (std::size_t next = 0; next < text.size(); length = next) {
        maxWidth -= glyphs.NextGlyph(text, next).Advance;
        if (maxWidth < 0)
            break;
    }
    return length;
}

std::string_view WithoutTrailingBlanks(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// How many bytes of a paragraph go on its first line: whole words if possible, and at least one character.
std::size_t FirstLineLength(TGlyphCache& glyphs, std::string_view paragraph, int maxWidth)
{
    std::size_t length = FittingLength(glyphs, paragraph, maxWidth);
    if (length == paragraph.size())
        return length;
    const std::size_t blank = paragraph.rfind(' ', length);
    if (blank != std::string_view::npos && blank > paragraph.find_first_not_of(' '))
        return WithoutTrailingBlanks(paragraph.substr(0, blank)).size();
    if (length == 0)
        glyphs.NextGlyph(paragraph, length);
    return length;
}

void WrapParagraph(TGlyphCache& glyphs, std::string_view paragraph, int maxWidth, std::vector<std::string_view>& lines)
{
    do {
        const std::size_t length = FirstLineLength(glyphs, paragraph, maxWidth);
        lines.push_back(paragraph.substr(0, length));
        paragraph.remove_prefix(std::min(paragraph.find_first_not_of(' ', length), paragraph.size()));
    } while (!paragraph.empty());
}

} // namespace

TFontMetrics MeasureFont(const TFont& font)
{
    return TGlyphCache::Of(font).Metrics();
}

int LineHeight(const TFont& font)
{
    return MeasureFont(font).LineHeight();
}

int MeasureText(const TFont& font, std::string_view text)
{
    TGlyphCache& glyphs = TGlyphCache::Of(font);
    int width = 0;
    for (std::size_t index = 0; index < text.size();)
        width += glyphs.NextGlyph(text, index).Advance;
    return width;
}

std::size_t CaretIndexAt(const TFont& font, std::string_view text, int x)
{
    TGlyphCache& glyphs = TGlyphCache::Of(font);
    std::size_t index = 0;
    for (std::size_t next = 0; next < text.size(); index = next) {
        const int advance = glyphs.NextGlyph(text, next).Advance;
        if (x < (advance + 1) / 2)
            break;
        x -= advance;
    }
    return index;
}

std::vector<std::string_view> WrapText(const TFont& font, std::string_view text, int maxWidth)
{
    TGlyphCache& glyphs = TGlyphCache::Of(font);
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n");
        WrapParagraph(glyphs, text.substr(0, end), maxWidth, lines);
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + (text.substr(end).starts_with("\r\n") ? 2 : 1));
    }
}

std::string EllipsizeText(const TFont& font, std::string_view text, int maxWidth)
{
    TGlyphCache& glyphs = TGlyphCache::Of(font);
    if (FittingLength(glyphs, text, maxWidth) == text.size())
        return std::string(text);
    const std::size_t length = FittingLength(glyphs, text, maxWidth - MeasureText(font, EllipsisText));
    return std::string(WithoutTrailingBlanks(text.substr(0, length))).append(EllipsisText);
}

std::string EllipsizeTextStart(const TFont& font, std::string_view text, int maxWidth)
{
    int width = MeasureText(font, text);
    if (width <= maxWidth)
        return std::string(text);
    TGlyphCache& glyphs = TGlyphCache::Of(font);
    const int room = maxWidth - MeasureText(font, EllipsisText);
    std::size_t start = 0;
    while (start < text.size() && width > room)
        width -= glyphs.NextGlyph(text, start).Advance;
    return std::string(EllipsisText).append(text.substr(start));
}

} // namespace kestu::platform
