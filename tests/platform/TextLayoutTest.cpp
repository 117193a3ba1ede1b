/*
 * Checks measuring, caret placing, wrapping and shortening. Apart from the test of a missing face,
 * limits are mostly taken from MeasureText on the text that should just fit, so they follow
 * whatever face the machine provides.
 */
#include "platform/graphics/TextLayout.h"

#include <gmock/gmock.h>

namespace kestu::platform {
namespace {

using testing::ElementsAre;

TEST(TextLayout, AMissingFaceIsReplacedByANarrowOne)
{
    const TFont font{"No Such Face", -9};
    EXPECT_THAT(MeasureText(font, "Modulation"), testing::AllOf(testing::Gt(35), testing::Lt(55)));
    EXPECT_NEAR(LineHeight({"No Such Face", -11}), 13, 1);
}

TEST(TextLayout, TheCaretStandsBetweenWholeCharacters)
{
    const TFont font;
    const std::string_view text = "aé€\xFFW";
    // These are the character borders: a takes one byte, é two, € three, the stray FF counts as
    // one, and W ends at 8. A pixel to either side must not move the caret.
    for (const std::size_t index : {0U, 1U, 3U, 6U, 7U, 8U})
        for (const int miss : {-1, 0, 1})
            EXPECT_EQ(CaretIndexAt(font, text, MeasureText(font, text.substr(0, index)) + miss), index);
    EXPECT_EQ(CaretIndexAt(font, text, 1000), text.size());
}

TEST(TextLayout, WrapsAtLineEndsThenBlanksThenCharacters)
{
    const TFont font;
    const int width = MeasureText(font, "000 000");
    EXPECT_THAT(WrapText(font, "000 000  000", width), ElementsAre("000 000", "000"));
    EXPECT_THAT(WrapText(font, "000 000", width - 1), ElementsAre("000", "000"));
    EXPECT_THAT(WrapText(font, " 0\r\n\n1\r", width), ElementsAre(" 0", "", "1", ""));
    EXPECT_THAT(WrapText(font, "00000000", width), ElementsAre("000000", "00"));
    // Nothing fits into 0, yet each line takes one whole character, or wrapping could not advance.
    EXPECT_THAT(WrapText(font, "é€", 0), ElementsAre("é", "€"));
    EXPECT_THAT(WrapText(font, "", width), ElementsAre(""));
}

TEST(TextLayout, ShortensOnlyWhatDoesNotFit)
{
    const TFont font;
    EXPECT_EQ(EllipsizeText(font, "Snare", MeasureText(font, "Snare")), "Snare");
    // The blank before the cut is dropped, so the ellipsis follows the word directly.
    EXPECT_EQ(EllipsizeText(font, "Bébé drum kit", MeasureText(font, "Bébé …")), "Bébé…");

    EXPECT_EQ(EllipsizeTextStart(font, "Snare", MeasureText(font, "Snare")), "Snare");
    const std::string_view name = "Café Kick.wav";
    // One pixel too few costs the whole é, not one of its two bytes. The ellipsis stays even where
    // it does not fit.
    const struct {
        int Width;
        const char* Shown;
    } cases[] = {
        {MeasureText(font, "…é Kick.wav"), "…é Kick.wav"},
        {MeasureText(font, "…é Kick.wav") - 1, "… Kick.wav"},
        {MeasureText(font, "…") - 1, "…"},
    };
    for (const auto& [width, shown] : cases)
        EXPECT_EQ(EllipsizeTextStart(font, name, width), shown) << width;
}

} // namespace
} // namespace kestu::platform
