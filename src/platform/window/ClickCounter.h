#pragma once

#include "platform/window/Window.h"

#include <optional>

namespace kestu::platform {

/// Finds double clicks, for the systems that report only presses.
class TClickCounter {
public:
    /// Whether this press is the second of a double click. The time is in milliseconds and may wrap.
    bool Press(TWindowHandle window, TMouseButton button, TPoint pos, std::uint32_t time);
    void Reset() { fFirst.reset(); }

private:
    struct TPress {
        TWindowHandle Window;
        TMouseButton Button;
        TPoint Pos;
        std::uint32_t Time;
    };
    std::optional<TPress> fFirst;
};

} // namespace kestu::platform
