#include "ControlFixture.h"

#include "controls/VstKestuPad.h"

namespace kestu::controls {
namespace {

class Pad : public TControlFixture {
protected:
    TVstKestuPad& Drum = Place<TVstKestuPad>(75, 45);
};

TEST_F(Pad, StartsUnselectedAndUnmarkedWithItsCaptionShown)
{
    EXPECT_EQ(Drum.PadState(), psNotSelected);
    EXPECT_FALSE(Drum.Triggered());
    EXPECT_TRUE(Drum.ShowCaption());
    EXPECT_EQ(Drum.Caption(), "");
    EXPECT_EQ(Drum.CaptionColor(), clBlack);
    EXPECT_FALSE(Drum.Mute());
    EXPECT_FALSE(Drum.Solo());
    EXPECT_FALSE(Drum.IsLocked());
    EXPECT_EQ(Drum.MuteColor(), 255);
    EXPECT_EQ(Drum.SoloColor(), 65535);
    EXPECT_EQ(Drum.Cut(), 0);
    EXPECT_EQ(Drum.CutBy(), 0);
    for (const TVstBitmapReference* image :
         {&Drum.PadBitmap, &Drum.SelectedBitmap, &Drum.MultiSelectedBitmap, &Drum.TriggeredBitmap})
        EXPECT_FALSE(image->BitmapIsAssigned());
    EXPECT_TRUE(Drum.Transparent());
}

TEST_F(Pad, EachStateHasALookOfItsOwnAndBorrowsNoImage)
{
    const auto looks = [&] {
        std::vector<TPixel> pixels;
        Drum.SetTriggered(false);
        for (const TPadState state : {psNotSelected, psMultiSelected, psSelected}) {
            Drum.SetPadState(state);
            pixels.push_back(Look(Drum).Pixel(37, 22));
        }
        Drum.DoTriggerAnimation();
        pixels.push_back(Look(Drum).Pixel(37, 22));
        return pixels;
    };
    const std::vector<TPixel> plain = looks();
    EXPECT_EQ(std::set(plain.begin(), plain.end()).size(), 4U);

    Drum.PadBitmap.SetBitmap(SolidImage(5, 5, clRed));
    Drum.MultiSelectedBitmap.SetBitmap(SolidImage(5, 5, clLime));
    Drum.SelectedBitmap.SetBitmap(SolidImage(5, 5, clBlue));
    EXPECT_THAT(looks(), testing::ElementsAre(Red, Green, Blue, White));
    Drum.TriggeredBitmap.SetBitmap(SolidImage(5, 5, clBlack));
    EXPECT_EQ(looks().back(), Black);
}

TEST_F(Pad, MarksAppearInTheirPlaces)
{
    const auto changedBy = [&](const std::function<void()>& change) {
        const TBitmap before = Look(Drum);
        change();
        return test::ChangedBounds(before, Look(Drum));
    };
    EXPECT_EQ(changedBy([&] { Drum.SetMute(true); }), (TRect{8, 6, 15, 13}));
    EXPECT_EQ(Look(Drum).Pixel(11, 9), Red);
    Drum.SetSolo(true);
    EXPECT_EQ(Look(Drum).Pixel(11, 9), ColorToPixel(clYellow));
    EXPECT_EQ(changedBy([&] { Drum.SetIsLocked(true); }), (TRect{60, 5, 68, 13}));
    EXPECT_EQ(changedBy([&] { Drum.SetCut(3); }), (TRect{8, 28, 34, 39}));
    EXPECT_EQ(changedBy([&] { Drum.SetCutBy(9); }).Left, 38);
    EXPECT_TRUE(changedBy([&] { Drum.SetCutBy(10); }).IsEmpty());
    EXPECT_FALSE(changedBy([&] { Drum.SetCutBy(8); }).IsEmpty());
    EXPECT_NEAR(changedBy([&] { Drum.SetCaption("HI HAT"); }).Center().X, 37, 1);
    EXPECT_FALSE(changedBy([&] { Drum.SetShowCaption(false); }).IsEmpty());
}

TEST_F(Pad, AVerticalDragSteps)
{
    std::string steps;
    Drum.OnDecValue = [&] { steps += '-'; };
    Drum.OnIncValue = [&] { steps += '+'; };
    const auto after = [&](int dy) {
        MoveBy(0, dy);
        return std::exchange(steps, "");
    };
    Press(Drum, {30, 20});
    EXPECT_EQ(after(2), "");
    EXPECT_EQ(after(1), "-");
    EXPECT_EQ(after(-5), "++");
    Desktop.HoldModifiers({.Shift = true});
    EXPECT_EQ(after(21), "--");
    Release();
    EXPECT_EQ(after(-30), "");

    Press(Drum, {30, 20}, mbLeft, {.Ctrl = true});
    EXPECT_EQ(after(10), "");
}

} // namespace
} // namespace kestu::controls
