#include "compositing/KavrinImageBuffer.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/Errors.h"
#include "platform/system/Require.h"
#include "support/Pictures.h"

#include <gmock/gmock.h>

#include <numeric>

namespace kestu::compositing {
namespace {

using namespace platform;
using namespace testing;

std::vector<TPixel> PixelsOf(const TBitmap& bitmap)
{
    return {bitmap.Pixels().begin(), bitmap.Pixels().end()};
}

TEST(PixelBlending, MixesByTheSourcesAlphaAndKeepsIt)
{
    const TPixel cases[][3] = {
        {0xFF000000, 0x80FFFFFF, 0x80808080},
        {0xFF102030, 0x00FFFFFF, 0xFF102030},
        {0x10102030, 0xFF405060, 0xFF405060},
        {0xFFFFFFFF, 0x01FFFFFF, 0x01FFFFFF},
        // 64 x (10, 130, 250) / 255 rounds to (3, 33, 63), and 191 x (200, 100, 2) / 255 to (150, 75, 1).
        {0xFFC86402, 0x400A82FA, 0x40996C40},
    };
    for (const auto& [below, above, mixed] : cases)
        EXPECT_EQ(BlendPixel(below, above), mixed) << std::hex << above;
}

TEST(PixelBlending, ScalesByOpacityAndMixesTheAlphaToo)
{
    const TPixel cases[][4] = {
        {0xFF000000, 0xFFFFFFFF, 255, 0xFFFFFFFF},
        {0xFF000000, 0xFFFFFFFF, 0, 0xFF000000},
        {0xFF000000, 0xFFFFFFFF, 128, 0xFF7F7F7F},
        {0xFF123456, 0x01FFFFFF, 254, 0xFF123456},
        // The cover is 128 x 128 / 255 = 64, a quarter.
        {0xFF00FF40, 0x80FF0080, 128, 0xDF3FBF50},
    };
    for (const auto& [below, above, opacity, mixed] : cases)
        EXPECT_EQ(BlendPixelWithOpacity(below, above, static_cast<std::uint8_t>(opacity)), mixed) << opacity;
}

TEST(PixelRegions, LeaveOutWhatLiesOutsideEitherBitmap)
{
    TBitmap source(3, 2);
    std::iota(source.Pixels().begin(), source.Pixels().end(), 1);
    const struct {
        TRect From;
        TPoint To;
        std::vector<TPixel> Result;
    } cases[] = {
        {{0, 0, 3, 2}, {-1, 0}, {2, 3, 0, 5, 6, 0}}, {{0, 0, 3, 2}, {0, -1}, {4, 5, 6, 0, 0, 0}},
        {{0, 0, 3, 2}, {2, 1}, {0, 0, 0, 0, 0, 1}},  {{2, 1, 9, 9}, {0, 0}, {6, 0, 0, 0, 0, 0}},
        {{-1, 0, 1, 1}, {0, 0}, {0, 1, 0, 0, 0, 0}}, {{0, 0, 3, 2}, {3, 0}, {0, 0, 0, 0, 0, 0}},
        {{2, 2, 0, 0}, {0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [from, to, result] : cases) {
        TBitmap destination(3, 2);
        TKavrin2D(destination).CopyImage(source, from, to);
        EXPECT_EQ(PixelsOf(destination), result);
    }
}

TEST(PixelRegions, EachOperationTreatsAlphaInItsOwnWay)
{
    TBitmap white(1, 1, 0x80FFFFFF);
    TBitmap picture(4, 1);
    TKavrin2D view(picture);
    view.ClearAll({255, 0, 0, 0});
    view.DrawImage(white);
    TKavrin2D(white).BlendTo(view, {1, 0});
    TKavrin2D(white).DrawTo(view, {2, 0});
    EXPECT_THAT(PixelsOf(picture), ElementsAre(0xFFFFFFFF, 0x80808080, 0x80FFFFFF, 0xFF000000));
    view.InvertAlpha();
    EXPECT_THAT(PixelsOf(picture), ElementsAre(0x00FFFFFF, 0x7F808080, 0x7FFFFFFF, 0));
    view.SetImageAlpha(0x11);
    EXPECT_THAT(PixelsOf(picture), ElementsAre(0x11FFFFFF, 0x11808080, 0x11FFFFFF, 0x11000000));
}

TEST(KavrinColor, ConvertsBetweenItsForms)
{
    const TKavrinColor color{0xF1, 0x02, 0xA3, 0x4B};
    EXPECT_EQ(color.AsText(), "$F102A34B");
    EXPECT_EQ(TKavrinColor::FromText("$F102A34B"), color);
    EXPECT_EQ(TKavrinColor::FromText("258"), (TKavrinColor{0, 0, 1, 2}));
    EXPECT_THROW(TKavrinColor::FromText("grey"), EConvertError);
    EXPECT_EQ(color.AsColor(), 0x4BA302U);
    EXPECT_EQ(TKavrinColor::FromColorWithAlpha(0xF14BA302), color);
    EXPECT_EQ(color.ScaleAlpha(255), color.WithAlpha(0xF0));
    EXPECT_NE(TKavrinColor::RandomColor(7), TKavrinColor::RandomColor(7));
}

TEST(KavrinColor, LightnessMovesAndHueStays)
{
    // From Python's colorsys.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"$80F0A840", 0, "$80F0A840"},    {"$80F0A840", 0.2, "$80F7D39F"}, {"$80F0A840", -0.3, "$808C570B"},
        {"$FF204060", 0.45, "$FF8DB3D9"}, {"$FF404040", 0.2, "$FF737373"}, {"$FFFFFFFF", -0.2, "$FFCCCCCC"},
        {"$FF204060", 1, "$FFFFFFFF"},    {"$FF204060", -1, "$FF000000"},
    };
    for (const auto& [before, amount, after] : cases) {
        TKavrinColor color = TKavrinColor::FromText(before);
        color.AdjustLightness(amount);
        EXPECT_EQ(color.AsText(), after) << before << " by " << amount;
    }
    EXPECT_THROW(TKavrinColor().AdjustLightness(1.01), EAssertionFailed);
}

TEST(KavrinImageBuffer, DrawsTextWhereItSaysItWill)
{
    const TFont font{.Height = -16};
    const int width = MeasureText(font, "HEH");
    const std::pair<TKavrinAlign, TRect> cases[] = {
        {AlignNear, TRect::FromSize(10, 20, width, 16)},
        {AlignCenter, TRect::FromSize(30, 37, width, 16)},
        {AlignFar, TRect::FromSize(50, 54, width, 16)},
    };
    for (const auto& [align, expected] : cases) {
        TKavrinImageBuffer buffer;
        buffer.SetSize(120, 80);
        const TRect bounds{10, 20, 50 + width, 70};
        buffer.DrawText("HEH", font, align, align, bounds, TKavrinColor{255, 255, 0, 0});

        EXPECT_EQ(buffer.CalcActualTextBounds("HEH", font, align, align, bounds), expected);
        const TRect ink = test::InkBounds(buffer.AsImage(), 0);
        EXPECT_EQ(ink.Union(expected), expected);
        EXPECT_THAT(PixelsOf(buffer.AsImage()),
                    Contains(Truly([](TPixel pixel) { return (pixel & 0xFFFFFF) == 0xFF0000; })));
    }

    // A place that is none of the three puts the line's start and middle at 0.
    TKavrinImageBuffer buffer;
    const auto nowhere = static_cast<TKavrinAlign>(3);
    EXPECT_EQ(buffer.CalcActualTextBounds("HEH", font, nowhere, nowhere, {10, 20, 60, 70}), (TRect{0, -8, width, 8}));
}

TEST(KavrinImageBuffer, TrimsTextByWholeCharacters)
{
    TKavrinImageBuffer buffer;
    buffer.UpdateFont({});
    const auto trimmedAtWidthOf = [&](std::string_view sample, int extra) {
        buffer.SetSize(MeasureText({}, sample) + 4 + extra, 0);
        return buffer.AutoTrimTextToFitBufferWidth("Café au lait", 4);
    };

    EXPECT_EQ(trimmedAtWidthOf("Café au lait", 1), "Café au lait");
    EXPECT_EQ(trimmedAtWidthOf("Café …", 1), "Café…");
    EXPECT_EQ(trimmedAtWidthOf("Café…", 0), "Caf…");
    EXPECT_EQ(trimmedAtWidthOf("", 0), "…");
    EXPECT_EQ(trimmedAtWidthOf("", -4), "");
    EXPECT_EQ(buffer.AsImage().Bounds(), (TRect{0, 0, 1, 1}));
}

} // namespace
} // namespace kestu::compositing
