#include "platform/graphics/TextLayout.h"

#include "platform/graphics/GlyphCache.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>
#include <tuple>

namespace kestu::platform {
namespace {

constexpr std::string_view EllipsisText = "\xE2\x80\xA6";

/// The width of a line as it is drawn.
int LineWidth(TGlyphCache& glyphs, std::string_view text)
{
    if (const std::optional<TShapedLine> line = glyphs.ShapedLine(text))
        return line->Width;
    int width = 0;
    for (std::size_t index = 0; index < text.size();)
        width += glyphs.NextGlyph(text, index).Advance;
    return width;
}

/// Where the characters of `text` start, and its end, from the first to the last.
std::vector<std::size_t> CharacterBounds(std::string_view text)
{
    std::vector<std::size_t> bounds{0};
    while (bounds.back() < text.size())
        bounds.push_back(NextCharacter(text, bounds.back()));
    return bounds;
}

/// The first of `bounds` at which `holds` is true, when it is false up to some bound and true from there on; else
/// the last. A piece of a shaped line need not be as wide as its share of the whole, for its letters may join
/// otherwise, so each piece that is tried is shaped as it would be drawn: a binary search tries few.
std::size_t FirstHolding(std::span<const std::size_t> bounds, const std::function<bool(std::size_t)>& holds)
{
    std::size_t low = 0;
    std::size_t high = bounds.size() - 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (holds(bounds[middle]))
            high = middle;
        else
            low = middle + 1;
    }
    return bounds[low];
}

/// The longest start of a shaped line, in whole characters, that `fits`; at least the empty one.
std::size_t LongestFittingStart(std::string_view text, const std::function<bool(std::string_view)>& fits)
{
    std::vector<std::size_t> bounds = CharacterBounds(text);
    std::ranges::reverse(bounds);
    return FirstHolding(bounds, [&](std::size_t length) { return fits(text.substr(0, length)); });
}

/// How many bytes of whole characters fit into `maxWidth`.
std::size_t FittingLength(TGlyphCache& glyphs, std::string_view text, int maxWidth)
{
    if (glyphs.ShapedLine(text))
        return LongestFittingStart(text, [&](std::string_view start) { return LineWidth(glyphs, start) <= maxWidth; });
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
    return length == 0 ? NextCharacter(paragraph, 0) : length;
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
    return LineWidth(TGlyphCache::Of(font), text);
}

std::size_t CaretIndexAt(const TFont& font, std::string_view text, int x)
{
    TGlyphCache& glyphs = TGlyphCache::Of(font);
    if (glyphs.ShapedLine(text)) {
        // The caret stands where the text before it ends, as it does in text that is not shaped: at the first start
        // of the line that is as wide as `x` or wider, or at the one before it when that is nearer.
        const std::vector<std::size_t> bounds = CharacterBounds(text);
        const auto behind = [&](std::size_t bound) { return LineWidth(glyphs, text.substr(0, bound)) >= x; };
        const std::size_t after = FirstHolding(bounds, behind);
        if (after == 0)
            return after;
        const std::size_t before = *std::prev(std::ranges::find(bounds, after));
        return x - LineWidth(glyphs, text.substr(0, before)) < LineWidth(glyphs, text.substr(0, after)) - x ? before
                                                                                                            : after;
    }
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
    if (glyphs.ShapedLine(text)) {
        if (LineWidth(glyphs, text) <= maxWidth)
            return std::string(text);
        const auto shortened = [&](std::string_view start) {
            return std::string(WithoutTrailingBlanks(start)).append(EllipsisText);
        };
        return shortened(text.substr(0, LongestFittingStart(text, [&](std::string_view start) {
                                         return LineWidth(glyphs, shortened(start)) <= maxWidth;
                                     })));
    }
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
    if (glyphs.ShapedLine(text)) {
        const auto shortened = [&](std::size_t start) { return std::string(EllipsisText).append(text.substr(start)); };
        return shortened(FirstHolding(
            CharacterBounds(text), [&](std::size_t start) { return LineWidth(glyphs, shortened(start)) <= maxWidth; }));
    }
    const int room = maxWidth - MeasureText(font, EllipsisText);
    std::size_t start = 0;
    while (start < text.size() && width > room)
        width -= glyphs.NextGlyph(text, start).Advance;
    return std::string(EllipsisText).append(text.substr(start));
}

} // namespace kestu::platform
