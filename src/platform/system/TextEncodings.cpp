/*
 * Converts text between UTF-8, UTF-16, single characters and the 8-bit forms that are stored.
 * TakeCharacter does all the UTF-8 decoding: IsValidUtf8 and DecodeUtf8 loop over it, and ToUtf16
 * builds on DecodeUtf8, so they agree on what is malformed. EncodeUtf8 is its counterpart, and
 * FromUtf16 ends in it. Stored bytes are tried as UTF-8 first and read in the legacy code page
 * only when that fails.
 */
#include "platform/system/Backend.h"
#include "platform/system/Text.h"

namespace kestu::platform {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t HighSurrogates = 0xD800;
constexpr char32_t LowSurrogates = 0xDC00;
constexpr char32_t BeyondOneUnit = 0x10000;

constexpr bool IsContinuation(char byte)
{
    return (byte & 0xC0) == 0x80;
}

constexpr bool IsCharacter(char32_t c)
{
    return c <= 0x10FFFF && (c < HighSurrogates || c > 0xDFFF);
}

/// Takes one character off the front of a text. Where none starts, it takes one byte and answers nothing.
std::optional<char32_t> TakeCharacter(std::string_view& text)
{
    // Needs a text that is not empty; both callers test for that before each call.
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;

    const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Refuses a stray continuation byte, a lead beyond the four-byte form, and a sequence cut
    // short by the end of the text.
    if (lead < 0xC0 || lead >= 0xF8 || text.size() < following)
        return std::nullopt;
    // Keeps the payload bits of the lead. For E2 82 AC, `following` is 2 and the mask 0x0F, so c
    // goes 0x2, 0x82, 0x20AC.
    char32_t c = lead & (0x3Fu >> following);
    for (const char byte : text.substr(0, following)) {
        if (!IsContinuation(byte))
            return std::nullopt;
        c = c << 6 | (byte & 0x3F);
    }
    // Refuses overlong forms: C0 80 would give 0, but two bytes must encode at least 0x80.
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, BeyondOneUnit};
    if (c < Smallest[following] || !IsCharacter(c))
        return std::nullopt;
    // Only a valid sequence loses its further bytes, so E2 82 41 decodes to two U+FFFD and then an
    // "A".
    text.remove_prefix(following);
    return c;
}

std::string DecodeUtf16Bytes(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    // An odd byte at the end is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    return FromUtf16(units);
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    while (!bytes.empty())
        if (!TakeCharacter(bytes))
            return false;
    return true;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string characters;
    while (!text.empty())
        characters += TakeCharacter(text).value_or(Replacement);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters)
{
    std::string text;
    // Lone surrogates and values above 0x10FFFF are replaced, so the result is valid UTF-8 for any
    // input.
    for (char32_t c : characters) {
        if (!IsCharacter(c))
            c = Replacement;
        const int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < BeyondOneUnit ? 2 : 3;
        constexpr char32_t Lead[] = {0, 0xC0, 0xE0, 0xF0};
        text += static_cast<char>(Lead[following] | c >> 6 * following);
        for (int i = following - 1; i >= 0; --i)
            text += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
    }
    return text;
}

std::u16string ToUtf16(std::string_view text)
{
    std::u16string units;
    for (const char32_t c : DecodeUtf8(text)) {
        if (c < BeyondOneUnit) {
            units += static_cast<char16_t>(c);
        } else {
            // U+1F600 becomes D83D DE00. The low half needs no subtraction, as the low ten bits of
            // 0x10000 are zero.
            units += static_cast<char16_t>(HighSurrogates + ((c - BeyondOneUnit) >> 10));
            units += static_cast<char16_t>(LowSurrogates + (c & 0x3FF));
        }
    }
    return units;
}

std::string FromUtf16(std::u16string_view units)
{
    std::u32string characters;
    for (const char32_t unit : units) {
        // Joins a low surrogate to the high one just before it. An unpaired half stays in the
        // list, and EncodeUtf8 turns it into U+FFFD.
        if ((unit & ~0x3FFu) == LowSurrogates && !characters.empty() && (characters.back() & ~0x3FFu) == HighSurrogates)
            characters.back() = BeyondOneUnit + ((characters.back() & 0x3FF) << 10 | (unit & 0x3FF));
        else
            characters += unit;
    }
    return EncodeUtf8(characters);
}

std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // Looks at the first byte to be cut off: while that is a continuation byte, the cut lies
    // inside a character and moves back.
    while (maxBytes > 0 && IsContinuation(text[maxBytes]))
        --maxBytes;
    return text.substr(0, maxBytes);
}

std::string DecodeStoredText(std::string_view bytes)
{
    return IsValidUtf8(bytes) ? std::string(bytes) : DecodeLegacyText(bytes);
}

std::string EncodeStoredText(std::string_view text)
{
    std::string bytes = EncodeInCodePage(text);
    // Code page bytes can happen to be valid UTF-8, as "Ã©" in 1252 is C3 A9, which reads back as
    // "é". When the round trip changes the text, it is stored as UTF-8 instead.
    return DecodeStoredText(bytes) == text ? bytes : std::string(text);
}

std::string DecodeTextFile(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return DecodeStoredText(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return DecodeUtf16Bytes(bytes.substr(2), bytes.front() == '\xFE');
    return DecodeStoredText(bytes);
}

} // namespace kestu::platform
