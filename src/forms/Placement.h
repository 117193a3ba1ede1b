#pragma once

#include "forms/Types.h"

namespace kestu::forms {

/// The window moved as little as it takes to lie inside the area. When it is too large, its top left corner does.
constexpr TRect KeptInside(const TRect& window, const TRect& area)
{
    const int left = std::max(area.Left, std::min(window.Left, area.Right - window.Width()));
    const int top = std::max(area.Top, std::min(window.Top, area.Bottom - window.Height()));
    return TRect::FromSize(left, top, window.Width(), window.Height());
}

} // namespace kestu::forms
