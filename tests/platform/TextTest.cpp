/*
 * Checks how file bytes and stored text become UTF-8, how folding, cutting and splitting treat
 * characters of several bytes, and how TRegEx searches from an offset.
 */
#include "platform/system/Text.h"
#include "platform/system/RegEx.h"

#include <gmock/gmock.h>

namespace kestu::platform {
namespace {

using namespace std::literals;

TEST(Text, AFileIsReadByItsMarkOrAsUtf8OrInTheLegacyCodePage)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Café 🥁", "Café 🥁"},
        {"Caf\xE9 \x80\x9F", "Café €Ÿ"},
        {"\xC0\xAF", "À¯"},           // an overlong "/"
        {"\xED\xA0\xA1", "í\u00A0¡"}, // half of a surrogate pair
        {"\xEF\xBB\xBFé", "é"},
        {"\xFF\xFE\xE9\0\x3E\xD8\x41\xDD"sv, "é🥁"},
        {"\xFE\xFF\0\xE9\xD8\x3E"sv, "é\uFFFD"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(DecodeTextFile(bytes), text);
        EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
    }
}

TEST(Text, StoredTextLosesNoCharacter)
{
    // In the legacy code page "Ã©" is the bytes C3 A9, which are also UTF-8 for é, so the encoding
    // must keep the two apart.
    for (const std::string_view text : {"Café", "ドラム", "Ã©", "ő"})
        EXPECT_EQ(DecodeStoredText(EncodeStoredText(text)), text);
}

TEST(Text, CaseLinesAndCutsRespectCharacters)
{
    EXPECT_EQ(FoldCase("ÉCLAT ×Š Ж"), "éclat ×š ж");
    // Unlike FoldCase, LowerCase changes ASCII letters only.
    EXPECT_EQ(LowerCase("ÉA"), "Éa");
    // é fills bytes 1 and 2, so a cut at 2 moves back to 1.
    EXPECT_EQ(TruncateUtf8("aé", 2), "a");
    EXPECT_THAT(SplitLines("a\r\nb\rc\n\nd\n"), testing::ElementsAre("a", "b", "c", "", "d"));
}

TEST(RegEx, MatchesFromAnOffsetAndCopesWithLongInput)
{
    const TRegEx number("[0-9]+");
    const auto second = number.Match("é 12 345", number.Match("é 12 345")->End());
    ASSERT_TRUE(second);
    // Offsets count bytes: é takes two, so "12" starts at 3 and "345" at 6.
    EXPECT_EQ(second->Offset, 6u);
    EXPECT_EQ(second->Text, "345");
    EXPECT_FALSE(number.Match(""));
    // The offset does not move the start of the text that ^ stands for.
    EXPECT_FALSE(TRegEx("^b").Match("ab", 1));
    EXPECT_EQ(number.Match(std::string(1000000, '7'))->Text.size(), 1000000u);
    EXPECT_THROW(TRegEx("("), std::runtime_error);
}

} // namespace
} // namespace kestu::platform
