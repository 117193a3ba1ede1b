#pragma once

#include "forms/Types.h"

/// The drawn controls of the editor. All of them belong to the interface thread. A setter repaints its control when
/// the value changes; one whose comment gives a range raises `platform::EAssertionFailed` for a value outside it.
namespace kestu::controls {

using forms::TCanvas;
using forms::TColor;
using forms::TFont;
using forms::TMouseEvent;
using forms::TNotifyEvent;
using forms::TPoint;
using forms::TRect;
using platform::ColorToArgb;
using platform::TBitmap;
using platform::TSharedBitmap;

/// Where a text lies along one axis of a rectangle.
enum TVstAlignment { AlignNear, AlignCenter, AlignFar };

/// The value held within 0..1; 0 when it is not a number.
constexpr float ClampToUnit(float value)
{
    return value > 0 ? std::min(value, 1.0f) : 0;
}

} // namespace kestu::controls
