#pragma once

#include "platform/graphics/Color.h"

#include <string>
#include <string_view>

namespace kestu::compositing {

/// A colour with alpha, as the composited controls hold it.
struct TKavrinColor {
    std::uint8_t A = 0;
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    /// Takes a decimal or "$" hexadecimal number as AARRGGBB. Raises `platform::EConvertError`.
    static TKavrinColor FromText(std::string_view text);
    static constexpr TKavrinColor FromRgba(platform::TRgba color) { return {color.A, color.R, color.G, color.B}; }
    /// From 0xAABBGGRR.
    static constexpr TKavrinColor FromColorWithAlpha(std::uint32_t color)
    {
        return FromRgba(platform::ColorToArgb(color & 0xFFFFFF, static_cast<std::uint8_t>(color >> 24)));
    }
    /// Red, green and blue from 0 to 254.
    static TKavrinColor RandomColor(std::uint8_t alpha);

    /// "$AARRGGBB".
    std::string AsText() const;
    constexpr platform::TRgba AsRgba() const { return {R, G, B, A}; }
    constexpr platform::TColor AsColor() const { return platform::MakeColor(R, G, B); }

    constexpr TKavrinColor WithAlpha(std::uint8_t alpha) const { return {alpha, R, G, B}; }
    constexpr TKavrinColor ScaleAlpha(std::uint8_t scale) const
    {
        return WithAlpha(static_cast<std::uint8_t>(A * scale / 256));
    }
    /// Adds an amount from -1 to 1 to the lightness, keeping hue, saturation and alpha.
    void AdjustLightness(double amount);

    friend constexpr bool operator==(TKavrinColor, TKavrinColor) = default;
};

} // namespace kestu::compositing
