/*
 * Drives a single-value slider and a two-ended range slider with simulated mouse input, then
 * checks their positions and painted pixels. A test places a control, sets its state, presses,
 * moves and releases, and reads the result back. Positions run from 0 to 1 and grow upwards on a
 * vertical slider, against the y axis, so a drag by a negative y raises them.
 */
#include "ControlFixture.h"

#include "controls/VstDualSlider.h"
#include "controls/VstVectorSlider.h"

namespace kestu::controls {
namespace {

using Slider = TControlFixture;

/// The bounds of the black pixels within a part of a picture.
TRect SolidPart(const TBitmap& look, const TRect& part)
{
    TBitmap cut(part.Width(), part.Height());
    cut.Copy(look, part, {});
    // InkBounds measures what differs from White, so other colours are turned white first. Its
    // result is relative to the cut and has to be moved back.
    std::replace_if(
        cut.Pixels().begin(), cut.Pixels().end(), [](TPixel pixel) { return pixel != Black; }, White);
    return InkBounds(cut, White).Moved(part.TopLeft());
}

TEST_F(Slider, BothKindsStartAtRestInABlackOutline)
{
    const auto& single = Place<TVstVectorSlider>(16, 100);
    const auto& range = Place<TVstDualSlider>(16, 100);
    EXPECT_EQ(single.Pos(), 0);
    EXPECT_EQ(single.SliderMode(), smVertical);
    EXPECT_EQ(single.IndexScale(), 0.5f);
    EXPECT_EQ(single.InnerSpace(), 1);
    EXPECT_EQ(single.Color(), clWhite);
    EXPECT_EQ(range.Pos1(), 0);
    EXPECT_EQ(range.Pos2(), 1);
    for (const TVstSliderBase* slider : std::initializer_list<const TVstSliderBase*>{&single, &range}) {
        EXPECT_EQ(slider->Rate, 1);
        EXPECT_FLOAT_EQ(slider->RateSlow, 0.1f);
        EXPECT_EQ(slider->OutlineWidth(), 2);
        EXPECT_EQ(slider->ColorNormal(), clBlack);
        EXPECT_TRUE(slider->Transparent());
    }
}

TEST_F(Slider, FollowsALeftDragAtItsRate)
{
    // Travel across the slider is ignored. Over 100 pixels, 20 up adds 0.2 to 0.5; Shift applies
    // the slow rate of 0.1 and adds 0.02; 90 down would give -0.4 and stops at 0.
    const struct {
        TVstSliderMode mode;
        TMouseButton button;
        bool shift;
        TPoint travel;
        float pos;
    } cases[] = {{smVertical, mbLeft, false, {9, -20}, 0.7f},
                 {smHorizontal, mbLeft, false, {-20, 9}, 0.3f},
                 {smVertical, mbLeft, true, {0, -20}, 0.52f},
                 {smVertical, mbLeft, false, {0, 90}, 0},
                 {smVertical, mbRight, false, {0, -20}, 0.5f}};
    auto& slider = Place<TVstVectorSlider>(100, 100);
    for (const auto& [mode, button, shift, travel, pos] : cases) {
        int changes = 0;
        slider.OnChange = [&] { ++changes; };
        slider.SetSliderMode(mode);
        slider.SetPos(0.5f);
        Press(slider, {10, 10}, button, {.Shift = shift});
        MoveBy(travel.X, travel.Y);
        Release(button);
        EXPECT_FLOAT_EQ(slider.Pos(), pos);
        EXPECT_EQ(changes, button == mbLeft ? 1 : 0);
    }
}

TEST_F(Slider, DrawsItsHandleAlongTheTrackAndLightsUpUnderTheMouse)
{
    auto& slider = Place<TVstVectorSlider>(111, 111); // a track from 5 to 105
    slider.SetIndexScale(0.2f);
    slider.SetPos(0.75f);
    // The handle takes 0.2 of the 100 pixel track and has 80 left to travel: it runs from 5 + 0.25
    // * 80 = 25 to 45, and its ink one pixel further at both ends.
    EXPECT_EQ(SolidPart(Look(slider), {50, 4, 51, 106}), (TRect{50, 24, 51, 46}));
    slider.SetSliderMode(smHorizontal);
    EXPECT_EQ(SolidPart(Look(slider), {4, 50, 106, 51}), (TRect{64, 50, 86, 51}));
    slider.SetColorActive(clRed);
    MoveTo(slider, {5, 5});
    EXPECT_EQ(Look(slider).Pixel(70, 50), Red);
}

TEST_F(Slider, ALeftDragMovesTheNearerEndOfARange)
{
    auto& range = Place<TVstDualSlider>(16, 100);
    range.SetRange(0.5f, 0.5f);
    // With both ends at 0.5 the tie goes to Pos1, although the press is below them.
    Press(range, {8, 70});
    MoveBy(0, -20);
    Release();
    EXPECT_FLOAT_EQ(range.Pos1(), 0.7f);
    EXPECT_FLOAT_EQ(range.HighPos(), 0.7f);

    // Row 41 is at about 0.59, just nearer to Pos2 at 0.5 than to Pos1 at 0.7.
    Press(range, {8, 41});
    MoveBy(0, 20);
    Release();
    EXPECT_FLOAT_EQ(range.Pos2(), 0.3f);

    range.SetHighPos(0.9f);
    range.SetLowPos(0.1f);
    EXPECT_EQ(range.Pos1(), 0.9f);
    EXPECT_EQ(range.Pos2(), 0.1f);
}

TEST_F(Slider, ARangePushedAgainstAnEndOpensAgain)
{
    auto& range = Place<TVstDualSlider>(16, 107); // a track from 3 to 103
    range.SetRange(0.2f, 0.6f);
    int changes = 0;
    range.OnChange = [&] { ++changes; };
    // A right drag shifts both ends. The full travel is remembered while the low end is held at 0,
    // so moving back restores the width of 0.4.
    Press(range, {8, 40}, mbRight);
    MoveBy(0, 30);
    EXPECT_EQ(range.LowPos(), 0);
    EXPECT_FLOAT_EQ(range.HighPos(), 0.3f);
    MoveBy(0, -30);
    EXPECT_FLOAT_EQ(range.LowPos(), 0.2f);
    EXPECT_FLOAT_EQ(range.HighPos(), 0.6f);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(SolidPart(Look(range), {8, 4, 9, 102}), (TRect{8, 42, 9, 84}));
}

} // namespace
} // namespace kestu::controls
