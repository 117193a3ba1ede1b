/*
 * Keeps a knob's value both as a whole step and as a position from 0 to 1, and changes them by
 * dragging. A left press grabs, each move goes through Travel, and the left release lets go.
 * Travel turns pixels into steps and carries over what does not fill an increment. Setting the
 * position or a limit instead derives the step from the stored position.
 */
#include "controls/KnobBrain.h"

#include "platform/system/Numbers.h"
#include "platform/system/Require.h"
#include "platform/window/WindowSystem.h"

#include <utility>

namespace kestu::controls {

using namespace platform;

void TKnobBrain::SetValueMin(int value)
{
    fValueMin = value;
    // Keeps the range at least one step wide, so ValueVst never divides by zero. With 0..100, a
    // minimum of 150 makes the maximum 151.
    fValueMax = std::max(fValueMax, value + 1);
    TakeNearestStep();
}

void TKnobBrain::SetValueMax(int value)
{
    fValueMax = value;
    fValueMin = std::min(fValueMin, value - 1);
    TakeNearestStep();
}

void TKnobBrain::SetPos(float pos)
{
    Require(pos >= 0 && pos <= 1);
    if (pos == fPos)
        return;
    fPos = pos;
    TakeNearestStep();
}

void TKnobBrain::TakeNearestStep()
{
    // In the range -1200..1200 a position of 0.5 gives step 0. The position itself is not rounded,
    // so a later change of range starts from the exact value.
    fStepPos = Round(static_cast<double>(fPos) * NumberOfSteps() + fValueMin);
}

void TKnobBrain::SetDefault_12SemiTonesUpDown()
{
    SetValueMin(-1200);
    SetValueMax(1200);
    // At 500 pixels for 2400 cents a pixel is worth 4.8, so about 21 pixels make a semitone.
    StepsPerIncrement = 100;
    StepsPerIncrementFineControl = 1;
    PixelRange = 500;
    PixelRangeFineControl = 4000;
    ValueFloat_Scaler = 0.01f;
}

void TKnobBrain::MouseDown(TMouseButton button, TShiftState shift, TPoint pos)
{
    fMouseDownPos = fLastPos = pos;
    if (button == mbLeft && !shift.Ctrl) {
        fGrabbed = true;
        fScaledDistance = 0;
        fIsFineByButton = false;
        fIsFineByShift = shift.Shift;
        fIsCursorCaptured = CaptureMouse;
    } else if (button == mbRight && fGrabbed) {
        fIsFineByButton = true;
    }
}

void TKnobBrain::MouseMove(TShiftState shift, TPoint pos)
{
    if (!fGrabbed)
        return;
    // Travel left over from one sensitivity must not count towards an increment of the other.
    if (std::exchange(fIsFineByShift, shift.Shift) != shift.Shift)
        fScaledDistance = 0;
    Travel(pos);
}

void TKnobBrain::MouseUp(TMouseButton button)
{
    if (button == mbLeft) {
        fGrabbed = fIsFineByButton = fIsCursorCaptured = false;
    } else if (button == mbRight && fGrabbed) {
        fIsFineByButton = false;
        fScaledDistance = 0;
    }
}

void TKnobBrain::MouseLeave(TPoint pos)
{
    if (!fGrabbed)
        return;
    Travel(pos);
    // The pointer is about to jump back to the press point, and this keeps the jump from being
    // counted as travel.
    fLastPos = fMouseDownPos;
    WindowSystem().SetPointerPos(fMouseDownPos);
}

void TKnobBrain::Travel(TPoint pos)
{
    // Moving up or to the right raises the value. Screen rows grow downwards, hence the reversed
    // order for the vertical case.
    const int pixels = MotionDirection == mdVert ? fLastPos.Y - pos.Y : pos.X - fLastPos.X;
    if (pixels == 0)
        return;
    const bool isFine = fIsFineByShift || fIsFineByButton;
    const double pixelRange = std::max(isFine ? PixelRangeFineControl : PixelRange, 1);
    const int increment = std::max(isFine ? StepsPerIncrementFineControl : StepsPerIncrement, 1);

    fScaledDistance = static_cast<float>(fScaledDistance + static_cast<double>(pixels) * NumberOfSteps() / pixelRange);
    // Rounds towards zero to whole increments, in both directions alike. With 1000 steps over 500
    // pixels and an increment of 5, a move of 3 pixels is 6 steps: 5 are taken and 1 is carried
    // over.
    const int steps = Trunc(fScaledDistance) / increment * increment;
    fScaledDistance -= static_cast<float>(steps);
    fStepPos = std::clamp(fStepPos + steps, fValueMin, fValueMax);
    fPos = ValueVst();

    // A captured pointer returns to the press point, where fLastPos has stayed, so the next move
    // is measured from there.
    if (CaptureMouse)
        WindowSystem().SetPointerPos(fMouseDownPos);
    else
        fLastPos = pos;
}

} // namespace kestu::controls
