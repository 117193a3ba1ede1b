#pragma once

#include "platform/graphics/Agg2D.h"
#include "platform/window/Window.h"

#include <functional>

namespace kestu::forms {

using platform::TColor;
using platform::TCursor;
using platform::TFont;
using platform::TKeyEvent;
using platform::TMouseButton;
using platform::TMouseEvent;
using platform::TPoint;
using platform::TRect;
using platform::TShiftState;
using platform::TWindowHandle;

/// What a control paints on: its window's picture, with the origin at the control's corner and clipped to the part
/// that needs painting. Each control gets a copy with the default settings.
using TCanvas = platform::TAgg2D;

using TNotifyEvent = std::function<void()>;

/// The edge of its parent that a control clings to; `alClient` fills what the others leave.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr TMargins All(int width) { return {width, width, width, width}; }
    constexpr TRect Inside(const TRect& area) const
    {
        return {area.Left + Left, area.Top + Top, area.Right - Right, area.Bottom - Bottom};
    }
};

/// How a modal form ended. A form may use numbers of its own beside these.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

} // namespace kestu::forms
