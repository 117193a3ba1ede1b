#pragma once

#include "platform/graphics/GraphicsBackend.h"

#include <cstddef>
#include <mutex>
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

private:
    std::unique_ptr<ITypeface> fTypeface;
    std::mutex& fLock;
    TFontMetrics fMetrics;
    std::unordered_map<char32_t, TGlyph> fGlyphs;
};

} // namespace kestu::platform
