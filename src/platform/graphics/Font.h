#pragma once

#include "platform/graphics/Color.h"

#include <cstdlib>
#include <string>

namespace kestu::platform {

/// Describes how text looks. A face that is not installed is replaced by a sans-serif face as wide as Tahoma.
struct TFont {
    std::string Name = "Tahoma";
    /// The height of the letters' square in pixels. The sign is ignored.
    int Height = -11;
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;

    int PixelHeight() const { return std::abs(Height); }
    /// The size in points, at 96 pixels to the inch.
    int Size() const { return (PixelHeight() * 72 + 48) / 96; }
    void SetSize(int points) { Height = -((std::abs(points) * 96 + 36) / 72); }

    friend bool operator==(const TFont&, const TFont&) = default;
};

} // namespace kestu::platform
