#include "ControlFixture.h"

#include "controls/VstKnob.h"
#include "platform/system/Require.h"

#include <cmath>

namespace kestu::controls {
namespace {

class Knob : public TControlFixture {
protected:
    Knob()
    {
        Dial.OnChange = [this] { ++Changes; };
    }

    TVstKnob& Dial = Place<TVstKnob>(60, 60);
    int Changes = 0;
};

TEST_F(Knob, ABrainAndAKnobStartWithTheirOwnRangesAndSensitivities)
{
    using TBrain = const TKnobBrain&;
    const struct {
        const char* name;
        double brain, knob;
        std::function<double(TBrain)> value;
    } values[] = {
        {"ValueMin", 0, 0, [](TBrain brain) { return brain.ValueMin(); }},
        {"ValueMax", 100, 1000, [](TBrain brain) { return brain.ValueMax(); }},
        {"NumberOfSteps", 100, 1000, [](TBrain brain) { return brain.NumberOfSteps(); }},
        {"StepPos", 0, 0, [](TBrain brain) { return brain.StepPos(); }},
        {"Pos", 0, 0, [](TBrain brain) { return brain.Pos(); }},
        {"PixelRange", 500, 500, [](TBrain brain) { return brain.PixelRange; }},
        {"PixelRangeFineControl", 2000, 2000, [](TBrain brain) { return brain.PixelRangeFineControl; }},
        {"StepsPerIncrement", 5, 1, [](TBrain brain) { return brain.StepsPerIncrement; }},
        {"StepsPerIncrementFineControl", 1, 1, [](TBrain brain) { return brain.StepsPerIncrementFineControl; }},
        {"ValueFloat_Scaler", 1, 1, [](TBrain brain) { return brain.ValueFloat_Scaler; }},
    };
    const TKnobBrain brain;
    for (const auto& [name, brainValue, knobValue, value] : values) {
        EXPECT_EQ(value(brain), brainValue) << "a brain's " << name;
        EXPECT_EQ(value(Dial.KnobBrain), knobValue) << "a knob's " << name;
    }
    for (const TKnobBrain* each : std::initializer_list<const TKnobBrain*>{&brain, &Dial.KnobBrain}) {
        EXPECT_EQ(each->MotionDirection, mdVert);
        EXPECT_FALSE(each->CaptureMouse);
        EXPECT_FALSE(each->IsGrabbed());
    }

    EXPECT_EQ(Dial.AngleStart(), 20);
    EXPECT_EQ(Dial.AngleEnd(), 340);
    EXPECT_EQ(Dial.LineColor(), clBlack);
    EXPECT_EQ(Dial.LineWidth(), 5);
    EXPECT_EQ(Dial.NumberOfGlyphs(), 1);
    EXPECT_FALSE(Dial.ShowBorder());
    EXPECT_EQ(Dial.ImageStrip(), nullptr);
    EXPECT_TRUE(Dial.Transparent());
}

TEST_F(Knob, TravelTurnsItAndTheEndsStoreNone)
{
    Press(Dial, {30, 30});
    for (int pixel = 0; pixel < 250; ++pixel)
        MoveBy(1, -1);
    EXPECT_EQ(Dial.Pos(), 0.5f);
    EXPECT_EQ(Changes, 250);

    Dial.SetPos(0.9f);
    MoveBy(0, -100);
    MoveBy(0, -10);
    EXPECT_EQ(Dial.Pos(), 1);
    EXPECT_EQ(Changes, 252);
    MoveBy(0, 5);
    EXPECT_FLOAT_EQ(Dial.Pos(), 0.99f);

    Release();
    MoveTo(Dial, {30, 30});
    EXPECT_FLOAT_EQ(Dial.Pos(), 0.99f);
}

TEST_F(Knob, ShiftMakesTheTravelFineAndCtrlDoesNotGrab)
{
    for (const TShiftState held : {TShiftState{.Shift = true}, TShiftState{.Ctrl = true}}) {
        Press(Dial, {30, 30}, mbLeft, held);
        for (int pixel = 0; pixel < 250; ++pixel)
            MoveBy(0, -1);
        Release();
        EXPECT_EQ(Dial.Pos(), 0.125f);
    }
}

TEST_F(Knob, APitchKnobMovesBySemitonesAndByCentsUnderTheRightButton)
{
    Dial.KnobBrain.SetDefault_12SemiTonesUpDown();
    Dial.KnobBrain.PixelRange = 220;
    EXPECT_EQ(Dial.KnobBrain.ValueInt(), -1200);
    Dial.SetPos(0.5f);
    int buttonEvents = 0;
    Dial.OnMouseDown = Dial.OnMouseUp = [&](const TMouseEvent&) { ++buttonEvents; };

    Press(Dial, {30, 30});
    MoveBy(0, -9);
    EXPECT_EQ(Dial.KnobBrain.ValueInt(), 0);
    MoveBy(0, -1);
    EXPECT_FLOAT_EQ(Dial.KnobBrain.ValueFloat(), 1);

    Desktop.PressButton(mbRight);
    MoveBy(0, -10); // 6 cents, and the 9 that were left over
    EXPECT_EQ(Dial.KnobBrain.ValueInt(), 115);
    Release(mbRight);
    MoveBy(0, 19);
    EXPECT_EQ(Dial.KnobBrain.ValueInt(), -85);
    Release();
    EXPECT_EQ(buttonEvents, 2);
}

TEST_F(Knob, ACapturedCursorIsHiddenAndHeldInPlace)
{
    Dial.KnobBrain.CaptureMouse = true;
    Dial.KnobBrain.MotionDirection = mdHorz;
    Press(Dial, {30, 30});
    MoveBy(50, 0);
    MoveBy(50, 0);
    EXPECT_FLOAT_EQ(Dial.Pos(), 0.2f);
    EXPECT_EQ(Desktop.PointerPos(), Dial.ClientToScreen({30, 30}));
    EXPECT_EQ(Window().Cursor(), crNone);
    Desktop.StealCapture();
    EXPECT_FALSE(Dial.KnobBrain.IsGrabbed());
    EXPECT_EQ(Window().Cursor(), crDefault);
}

TEST_F(Knob, APositionSetInCodeIsHeldWithinRangeAndReportedOnce)
{
    Dial.SetPos(1.5f);
    Dial.SetPos(1);
    EXPECT_EQ(Dial.Pos(), 1);
    EXPECT_EQ(Changes, 1);
    Dial.SetPos(NAN);
    EXPECT_EQ(Dial.Pos(), 0);

    TKnobBrain brain;
    brain.SetPos(0.125f);
    EXPECT_EQ(brain.StepPos(), 12);
    EXPECT_EQ(brain.Pos(), 0.125f);
    EXPECT_THROW(brain.SetPos(2), EAssertionFailed);
    brain.SetValueMin(100);
    EXPECT_EQ(brain.ValueMax(), 101);
    brain.SetValueMax(0);
    EXPECT_EQ(brain.ValueMin(), -1);
}

TEST_F(Knob, ShowsAPointerOrTheNearestFrameAndRepaintsOnlyItself)
{
    Dial.SetPos(0.5f);
    EXPECT_EQ(Look(Dial).Pixel(30, 20), Black);
    Dial.SetPos(0.21875f); // 90 degrees
    EXPECT_EQ(Look(Dial).Pixel(20, 30), Black);
    EXPECT_NE(Look(Dial).Pixel(30, 20), Black);

    auto strip = std::make_shared<TBitmap>(30, 10, Green);
    strip->Fill({0, 0, 10, 10}, Red);
    strip->Fill({20, 0, 30, 10}, Blue);
    Dial.SetImageStrip(strip);
    Dial.SetNumberOfGlyphs(3);
    for (const auto& [pos, color] : {std::pair{0.24f, Red}, {0.26f, Green}, {0.76f, Blue}}) {
        Window().Blits.clear();
        Dial.SetPos(pos);
        EXPECT_EQ(Look(Dial), TBitmap(60, 60, color));
        EXPECT_THAT(Window().Blits, testing::ElementsAre(Dial.BoundsRect()));
    }
}

} // namespace
} // namespace kestu::controls
