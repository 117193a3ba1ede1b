/*
 * Turns bytes of code page 1252 into UTF-8, and hands text for the system's code page back
 * unchanged.
 */
#include "platform/system/Backend.h"
#include "platform/system/Text.h"

namespace kestu::platform {

std::string DecodeLegacyText(std::string_view bytes)
{
    // Code page 1252 is Latin-1 but for these 32, from 0x80 on.
    constexpr std::u32string_view Differences = U"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
    static_assert(Differences.size() == 32);

    std::u32string characters;
    // Byte 0x80 becomes U+20AC from the table, while 0xE9 keeps its number as U+00E9.
    for (const unsigned char byte : bytes)
        characters += byte >= 0x80 && byte < 0xA0 ? Differences[byte - 0x80] : char32_t{byte};
    return EncodeUtf8(characters);
}

std::string EncodeInCodePage(std::string_view text)
{
    return std::string(text);
}

} // namespace kestu::platform
