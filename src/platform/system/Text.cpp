/*
 * Case handling, trimming and line splitting for UTF-8 text. LowerCase, UpperCase, SameText and
 * FindIgnoringCase change or equate only ASCII letters, byte by byte, so other characters pass
 * through and lengths stay the same. FoldCase goes further, decoding the text and folding the
 * capitals in a table.
 */
#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::platform {
namespace {

constexpr char LowerLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char UpperLetter(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool SameLetter(char a, char b)
{
    return LowerLetter(a) == LowerLetter(b);
}

/// Every `Stride`th character from First to Last is a capital, and lies `Offset` before its small letter.
struct TCapitals {
    char32_t First, Last;
    unsigned Stride;
    int Offset;
};

// In ranges of stride 2, capitals and small letters alternate. The ranges break where that pattern
// shifts by one and around signs such as "×", which is no letter. "Ÿ" is alone because its small
// letter lies 121 places before it.
constexpr TCapitals Capitals[] = {
    {U'A', U'Z', 1, 32}, {U'À', U'Ö', 1, 32}, {U'Ø', U'Þ', 1, 32}, {U'Ā', U'Į', 2, 1},
    {U'Ĳ', U'Ķ', 2, 1},  {U'Ĺ', U'Ň', 2, 1},  {U'Ŋ', U'Ŷ', 2, 1},  {U'Ÿ', U'Ÿ', 1, -121},
    {U'Ź', U'Ž', 2, 1},  {U'Α', U'Ω', 1, 32}, {U'Ѐ', U'Џ', 1, 80}, {U'А', U'Я', 1, 32},
};

char32_t FoldCharacter(char32_t c)
{
    for (const auto& [first, last, stride, offset] : Capitals)
        if (c >= first && c <= last && (c - first) % stride == 0)
            return static_cast<char32_t>(static_cast<int>(c) + offset);
    return c;
}

} // namespace

std::string LowerCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), LowerLetter);
    return result;
}

std::string UpperCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), UpperLetter);
    return result;
}

bool SameText(std::string_view a, std::string_view b)
{
    // Given both ends, std::equal answers false for texts of different length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
}

std::string FoldCase(std::string_view text)
{
    // A shortcut for plain ASCII, with the result that the table's first range would give.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; }))
        return LowerCase(text);
    std::u32string characters = DecodeUtf8(DecodeStoredText(text));
    std::transform(characters.begin(), characters.end(), characters.begin(), FoldCharacter);
    return EncodeUtf8(characters);
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view part)
{
    // Lowering keeps every byte in place, so the position also holds in `text` itself. It is npos
    // when `part` is absent.
    return LowerCase(text).find(LowerCase(part));
}

std::string_view Trim(std::string_view text)
{
    // Takes the byte as unsigned, since a signed char would make bytes from 0x80 up negative and
    // thus blank. Control characters count as blanks.
    const auto isBlank = [](unsigned char c) { return c <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
        // "\r\n" goes as one line end, a lone "\r" or "\n" as one too, and at the end of the text
        // nothing is left to remove. So "a\n" gives one line, and "\n\nb" gives two empty ones and
        // "b".
        text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<std::size_t>(text.size(), 1));
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd)
{
    std::string text;
    // The last line gets a line end as well.
    for (const std::string& line : lines)
        text.append(line).append(lineEnd);
    return text;
}

} // namespace kestu::platform
