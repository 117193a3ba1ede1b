#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>

namespace kestu::platform {

/// A key, by its Windows virtual-key code on every system. Letters and digits are 'A' to 'Z' and '0' to '9'.
using TVirtualKey = std::uint16_t;

// clang-format off
inline constexpr TVirtualKey
    vkNone = 0, vkBack = 8, vkTab = 9, vkClear = 12, vkReturn = 13, vkShift = 16, vkControl = 17, vkMenu = 18,
    vkPause = 19, vkEscape = 27, vkSpace = 32, vkPrior = 33, vkNext = 34, vkEnd = 35, vkHome = 36,
    vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkSelect = 41, vkPrint = 42, vkSnapshot = 44,
    vkInsert = 45, vkDelete = 46, vkHelp = 47, vkApps = 93,
    vkNumpad0 = 96, vkNumpad9 = 105, vkMultiply = 106, vkAdd = 107, vkSeparator = 108, vkSubtract = 109,
    vkDecimal = 110, vkDivide = 111,
    vkF1 = 112, vkF2 = 113, vkF3 = 114, vkF4 = 115, vkF5 = 116, vkF6 = 117, vkF7 = 118, vkF8 = 119, vkF9 = 120,
    vkF10 = 121, vkF11 = 122, vkF12 = 123, vkNumLock = 144, vkScroll = 145,
    vkLeftBracket = 219, vkRightBracket = 221;
// clang-format on

enum TMouseButton { mbLeft, mbRight, mbMiddle };

/// The modifier keys and mouse buttons that are held.
struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Left = false;
    bool Right = false;
    bool Middle = false;

    bool AnyButton() const { return Left || Right || Middle; }
    void SetButton(TMouseButton button, bool held)
    {
        (button == mbLeft ? Left : button == mbRight ? Right : Middle) = held;
    }
    /// Does nothing for a key that is no modifier.
    void SetModifier(TVirtualKey key, bool held)
    {
        if (key == vkShift || key == vkControl || key == vkMenu)
            (key == vkShift ? Shift : key == vkControl ? Ctrl : Alt) = held;
    }
    bool operator==(const TShiftState&) const = default;
};

/// One notch of the mouse wheel; fine wheels report fractions of it.
inline constexpr int WheelNotch = 120;

struct TMouseEvent {
    /// In the window's client coordinates; outside the window while it has the mouse.
    TPoint Pos{};
    /// The state after the event: a press includes its button, a release does not.
    TShiftState Shift{};
    /// Presses and releases only.
    TMouseButton Button = mbLeft;
    /// Set on the second press of a double click.
    bool DoubleClick = false;
    /// Wheel only; positive away from the user.
    int WheelDelta = 0;
};

struct TKeyEvent {
    /// `vkNone` for a key without a code, which may still type a text.
    TVirtualKey Key = vkNone;
    TShiftState Shift{};
};

enum TCursor { crDefault, crNone, crIBeam, crHandPoint, crSizeWE, crSizeNS, crDrag, crNoDrop, crHourGlass };

} // namespace kestu::platform
