#pragma once

#include "platform/graphics/GraphicsBackend.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestu::platform {

/// The glyphs of one face at one size, each rendered once. A cache lives until the module unloads.
class TGlyphCache {
public:
    /// Any thread: a host may give each editor a thread of its own.
    static TGlyphCache& Of(const TFont& font);

    /// `lock` is shared by all the faces of a library.
    TGlyphCache(std::unique_ptr<ITypeface> typeface, std::mutex& lock);

    const TFontMetrics& Metrics() const { return fMetrics; }

    /// The glyph of the UTF-8 character at `index`, which moves past it. Control characters show as blanks.
    const TGlyph& NextGlyph(std::string_view text, std::size_t& index);

    /// A line of UTF-8 text as it is drawn, when it holds characters that must be put in reading order or joined
    /// and the system shapes them. Otherwise nothing: the line is drawn glyph after glyph by `NextGlyph`.
    std::optional<TShapedLine> ShapedLine(std::string_view text);
    /// The mask of a glyph of a shaped line, relative to its pen.
    const TMask& ShapedGlyph(TGlyphId glyph);

private:
    std::unique_ptr<ITypeface> fTypeface;
    std::mutex& fLock;
    TFontMetrics fMetrics;
    std::unordered_map<char32_t, TGlyph> fGlyphs;
    std::unordered_map<std::uint64_t, TMask> fShapedGlyphs;    // by face and index
    std::unordered_map<std::string, TShapedLine> fShapedLines; // the lines shaped lately
};

/// Where the UTF-8 character after the one at `index` starts. A byte that begins no whole character is one.
std::size_t NextCharacter(std::string_view text, std::size_t index);

} // namespace kestu::platform
