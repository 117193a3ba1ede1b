/*
 * Draws on small bitmaps and checks the pixels, from copying, blending and scaling up to vector
 * shapes, clipping and text. Pixels are ARGB with eight bits each, and rectangles exclude their
 * right and bottom edges. Exact results are compared where edges fall on whole pixels; where
 * antialiasing or fonts have a say, the tests allow a tolerance or measure covered area and ink
 * bounds instead.
 */
#include "platform/graphics/Agg2D.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kestu::platform {
namespace {

using test::InkBounds;

constexpr TPixel Paper = 0xFFFFFFFF;
constexpr TPixel Ink = 0xFF000000;

TEST(Bitmap, CopiesOnlyWhatLiesInBothBitmaps)
{
    TBitmap source(3, 3);
    for (int i = 0; i < 9; ++i)
        source.SetPixel(i % 3, i / 3, static_cast<TPixel>(i + 1));
    // The source holds 1 to 9 row by row. Moving it by (-1, -1) puts the 5 at the target's corner.
    // In the third case column -1 does not exist but still takes its place, so the 7 lands at x =
    // 1, not 0. The inverted rectangle copies nothing.
    const struct {
        TRect from;
        TPoint to;
        std::vector<TPixel> expected;
    } cases[] = {{{0, 0, 3, 3}, {-1, -1}, {5, 6, 8, 9}},
                 {{0, 0, 3, 3}, {1, 1}, {0, 0, 0, 1}},
                 {{-1, 2, 9, 9}, {0, 0}, {0, 7, 0, 0}},
                 {{0, 0, 3, 3}, {2, 0}, {0, 0, 0, 0}},
                 {{2, 2, 0, 0}, {0, 0}, {0, 0, 0, 0}}};
    for (const auto& [from, to, expected] : cases) {
        TBitmap target(2, 2);
        target.Copy(source, from, to);
        EXPECT_EQ(std::vector(target.Pixels().begin(), target.Pixels().end()), expected);
    }
}

TEST(Bitmap, BlendingKeepsColoursTrueOverTranslucentPixels)
{
    EXPECT_EQ(PixelOver(0xFF000000, 0x80FFFFFF), 0xFF808080);
    EXPECT_EQ(PixelOver(0x00FFFFFF, 0x80FF0000), 0x80FF0000);
    // Two half-opaque layers cover 0.502 + 0.498 * 0.502 = 0.752, alpha C0. The upper red supplies
    // about two thirds of that, AA, and the lower blue the remaining 55.
    EXPECT_EQ(PixelOver(0x800000FF, 0x80FF0000), 0xC0AA0055);
}

TEST(Bitmap, ScalingTakesNothingFromNeighbouringFramesOrTransparentPixels)
{
    // Three frames of 4 by 4 lie side by side, green, red, green. A filter that reads past the
    // middle frame's edge would bring in green, both when shrinking and when enlarging.
    TBitmap strip(12, 4, 0xFF00FF00);
    strip.Fill({4, 0, 8, 4}, 0xFFFF0000);
    for (const int size : {1, 3, 9})
        EXPECT_EQ(strip.Scaled({4, 0, 8, 4}, size, size), TBitmap(size, size, 0xFFFF0000));

    TBitmap halfClear(2, 1, 0x0000FF00);
    halfClear.SetPixel(0, 0, 0xFFFF0000);
    // Colours are weighted by their alpha: the clear pixel halves the opacity, but its hidden
    // green must not tint the red.
    EXPECT_EQ(halfClear.Scaled(halfClear.Bounds(), 1, 1).Pixel(0, 0), 0x80FF0000);
}

TEST(Agg2D, LinesOnHalvesAreCrispAndEdgesBetweenPixelsAreShared)
{
    TBitmap bitmap(20, 20, Paper);
    TAgg2D agg(bitmap);
    agg.SetFillColor(ColorToArgb(clRed));
    // A line one pixel wide on half coordinates runs through pixel centres, so it fills columns 2
    // and 8 and rows 3 and 9 completely, without grey edges.
    agg.Rectangle(2.5, 3.5, 8.5, 9.5);
    TBitmap expected(20, 20, Paper);
    expected.Fill({2, 3, 9, 10}, Ink);
    expected.Fill({3, 4, 8, 9}, 0xFFFF0000);
    EXPECT_EQ(bitmap, expected);

    // At x = 15 the line lies on the border between columns 14 and 15 and covers half of each,
    // hence the mid grey.
    agg.Line(15, 2, 15, 18);
    EXPECT_NEAR(ToRgba(bitmap.Pixel(14, 10)).G, 128, 8);
    EXPECT_NEAR(ToRgba(bitmap.Pixel(15, 10)).G, 128, 8);
}

TEST(Agg2D, CurvesCoverTheirArea)
{
    const auto covered = [](const std::function<void(TAgg2D&)>& draw) {
        TBitmap bitmap(40, 40);
        TAgg2D agg(bitmap);
        // An outline would add half its width all round and spoil the area.
        agg.NoLine();
        draw(agg);
        double area = 0;
        for (const TPixel pixel : bitmap.Pixels())
            area += ToRgba(pixel).A / 255.0;
        return area;
    };
    // The area of the ellipse is pi * 15 * 10 = 471.2.
    EXPECT_NEAR(covered([](TAgg2D& agg) { agg.Ellipse(20, 20, 15, 10); }), 471.2, 5);
    // One rounded corner of radius 10 loses 100 - 25 * pi = 21.5 of the 1600 pixels.
    EXPECT_NEAR(covered([](TAgg2D& agg) { agg.RoundedRect(0, 0, 40, 40, 10, 0, 0, 0); }), 1578.5, 3);
}

TEST(Agg2D, EveryOperationKeepsToTheOriginAndTheClipBox)
{
    const TBitmap image(30, 30, Ink);
    // Each operation reaches beyond the clip box on all sides, so its ink must fill the box to the
    // edges and stop there. The rectangle's coordinates exceed the range of 32-bit integers by
    // far.
    const std::function<void(TAgg2D&)> operations[] = {[](TAgg2D& agg) {
                                                           agg.ClearAll({0, 0, 0});
                                                       },
                                                       [](TAgg2D& agg) {
                                                           agg.FillRect({-5, -5, 9, 9}, {0, 0, 0, 128});
                                                       },
                                                       [](TAgg2D& agg) { agg.Ellipse(0, 0, 14, 14); },
                                                       [](TAgg2D& agg) { agg.Rectangle(-1e12, -1e12, 1e12, 1e12); },
                                                       [&](TAgg2D& agg) {
                                                           agg.CopyImage(image, {-20, -20});
                                                       },
                                                       [&](TAgg2D& agg) {
                                                           agg.TransformImage(image, {-5, -5, 9, 9});
                                                       },
                                                       [](TAgg2D& agg) {
                                                           // Overlapping lines, shifted sideways by y % 3, fill
                                                           // the gaps between letters, so that some stroke
                                                           // touches each edge of the box.
                                                           for (int y = -12; y < 8; ++y)
                                                               agg.TextLine({y % 3 - 6, y}, "HHHHH", TFont());
                                                       }};
    for (const auto& draw : operations) {
        TBitmap bitmap(40, 40, Paper);
        TAgg2D agg(bitmap);
        agg.SetClipBox({0, 0, 26, 40});
        agg.Translate(20, 10);
        // The first box was set before the translation. This one is moved by (20, 10) to {21, 12,
        // 50, 17}, and the first cuts its right edge to 26. Swapping the calls would change the
        // result.
        agg.IntersectClipBox({1, 2, 30, 7});
        agg.SetFillColor({0, 0, 0});
        draw(agg);
        // The pointer difference is the index of the operation, which names the failing one.
        EXPECT_EQ(InkBounds(bitmap, Paper), (TRect{21, 12, 26, 17})) << &draw - operations;
    }
}

TEST(Agg2D, AShapeThatIsNotANumberDrawsNothing)
{
    TBitmap bitmap(10, 10, Paper);
    TAgg2D(bitmap).Line(0, NAN, 5, 5);
    EXPECT_TRUE(InkBounds(bitmap, Paper).IsEmpty());
}

TEST(Agg2D, TextIsPlacedByItsCapitals)
{
    const auto ink = [](TTextAlignment alignment) {
        TBitmap bitmap(100, 60, Paper);
        TAgg2D agg(bitmap);
        agg.SetFillColor({0, 0, 0});
        agg.SetTextAlignment(alignment, alignment);
        // H and E have flat tops and feet and no descenders, so the ink bounds show the capital
        // height to which the text is aligned.
        agg.Text(50, 30, "HEH");
        return InkBounds(bitmap, Paper);
    };
    EXPECT_NEAR(ink(txLeft).Left, 51, 1);
    EXPECT_NEAR(ink(txTop).Top, 30, 1);
    EXPECT_NEAR(ink(txCenter).Center().X, 50, 1);
    EXPECT_NEAR(ink(txCenter).Center().Y, 30, 1);
    EXPECT_NEAR(ink(txRight).Right, 49, 1);
    // Bottom is exclusive, so the last inked row is 29 and the text stands exactly on y = 30.
    EXPECT_EQ(ink(txBottom).Bottom, 30);
    EXPECT_NEAR(ink(txLeft).Height(), 8, 1);
}

} // namespace
} // namespace kestu::platform
