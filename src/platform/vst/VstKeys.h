#pragma once

#include <cstdint>

namespace kestu::platform {

/// The values of `VstKeyCode::VirtualKey`.
enum class TVstKey : std::uint8_t {
    // clang-format off
    None = 0, Back, Tab, Clear, Return, Pause, Escape, Space, Next, End, Home,
    Left = 11, Up, Right, Down, PageUp, PageDown, Select, Print, Enter, Snapshot, Insert, Delete, Help,
    Numpad0 = 24, Numpad9 = 33, Multiply, Add, Separator, Subtract, Decimal, Divide,
    F1 = 40, F12 = 51, NumLock, Scroll, Shift, Control, Alt, Equals,
    // clang-format on
};

/// The bits of `VstKeyCode::Modifiers`. Hosts differ on which of the last two stands for Ctrl.
enum TVstModifier : std::uint8_t { kmShift = 1, kmAlt = 2, kmCommand = 4, kmControl = 8 };

} // namespace kestu::platform
