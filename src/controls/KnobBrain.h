#pragma once

#include "controls/VstBase.h"

namespace kestu::controls {

enum TMotionDirection { mdVert, mdHorz };

/// Turns mouse travel into the whole steps of a knob's value. Shift or the right button makes the travel fine.
class TKnobBrain {
public:
    /// A limit that reaches the other pushes it one step away. The position is kept.
    int ValueMin() const { return fValueMin; }
    void SetValueMin(int value);
    int ValueMax() const { return fValueMax; }
    void SetValueMax(int value);
    int NumberOfSteps() const { return fValueMax - fValueMin; }

    /// 0..1. It keeps the value given, while the steps take the nearest.
    float Pos() const { return fPos; }
    void SetPos(float pos);

    int StepPos() const { return fStepPos; }
    int ValueInt() const { return fStepPos; }
    float ValueVst() const { return static_cast<float>(fStepPos - fValueMin) / static_cast<float>(NumberOfSteps()); }
    float ValueFloat() const { return static_cast<float>(fStepPos) * ValueFloat_Scaler; }

    /// Makes it a pitch knob: in cents, moving by semitones, and by cents when fine.
    void SetDefault_12SemiTonesUpDown();

    /// Positions are on the screen. A left press without Ctrl grabs, until the left button is released.
    void MouseDown(forms::TMouseButton button, forms::TShiftState shift, TPoint pos);
    void MouseMove(forms::TShiftState shift, TPoint pos);
    void MouseUp(forms::TMouseButton button);
    /// Takes the last of the travel, and puts the cursor back where the drag began.
    void MouseLeave(TPoint pos);
    bool IsGrabbed() const { return fGrabbed; }
    /// Whether the cursor should be hidden now.
    bool IsCursorCaptured() const { return fIsCursorCaptured; }

    /// The travel in pixels for the whole range.
    int PixelRange = 500;
    int PixelRangeFineControl = 2000;
    /// The value moves by multiples of this many steps.
    int StepsPerIncrement = 5;
    int StepsPerIncrementFineControl = 1;
    float ValueFloat_Scaler = 1;
    TMotionDirection MotionDirection = mdVert;
    /// Whether a drag hides the cursor and holds it in place, so that the screen's edge does not end the travel.
    bool CaptureMouse = false;

private:
    void TakeNearestStep();
    void Travel(TPoint pos);

    int fValueMin = 0;
    int fValueMax = 100;
    int fStepPos = 0;
    float fPos = 0;

    bool fGrabbed = false;
    bool fIsCursorCaptured = false;
    bool fIsFineByShift = false;
    bool fIsFineByButton = false;
    TPoint fMouseDownPos;
    TPoint fLastPos;
    float fScaledDistance = 0; // travel that has not yet made an increment, in steps
};

} // namespace kestu::controls
