#pragma once

#include "forms/Types.h"
#include "platform/system/Numbers.h"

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
using platform::ClampToUnit;
using platform::ColorToArgb;
using platform::TBitmap;
using platform::TSharedBitmap;

/// Where a text lies along one axis of a rectangle.
enum TVstAlignment { AlignNear, AlignCenter, AlignFar };

} // namespace kestu::controls
