#pragma once

#include <cstdint>

namespace kestu::platform {

/// A colour as controls and skins hold it: 0x00BBGGRR, or a system colour (top bit set, its number in the low byte).
using TColor = std::uint32_t;

constexpr TColor MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColor{red} | TColor{green} << 8 | TColor{blue} << 16;
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;

inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clGrayText = 0xFF000011;
inline constexpr TColor cl3DLight = 0xFF000016;

/// The plain form of a colour. System colours are the same on every desktop, since Kestu draws all of its windows.
constexpr TColor ColorToRgb(TColor color)
{
    if ((color & 0x80000000) == 0)
        return color & 0xFFFFFF;
    switch (color | 0xFF000000) {
    case clWindow:
    case clHighlightText: return clWhite;
    case clHighlight: return MakeColor(0, 120, 215);
    case clBtnFace: return MakeColor(240, 240, 240);
    case clBtnShadow: return MakeColor(160, 160, 160);
    case clGrayText: return MakeColor(109, 109, 109);
    case cl3DLight: return MakeColor(227, 227, 227);
    default: return clBlack;
    }
}

/// The renderer's colour. The channels are not multiplied by the alpha.
struct TRgba {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 255;

    friend constexpr bool operator==(TRgba, TRgba) = default;
};

constexpr TRgba ColorToArgb(TColor color, std::uint8_t alpha = 255)
{
    const TColor rgb = ColorToRgb(color);
    return {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb >> 16),
            alpha};
}

/// One pixel of a bitmap: 0xAARRGGBB (in memory blue, green, red, alpha), not multiplied by the alpha.
using TPixel = std::uint32_t;

constexpr TPixel ToPixel(TRgba color)
{
    return TPixel{color.A} << 24 | TPixel{color.R} << 16 | TPixel{color.G} << 8 | TPixel{color.B};
}

constexpr TRgba ToRgba(TPixel pixel)
{
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

/// The opaque pixel of a colour.
constexpr TPixel ColorToPixel(TColor color)
{
    return ToPixel(ColorToArgb(color));
}

/// `top` laid over `bottom`; either may be translucent.
constexpr TPixel PixelOver(TPixel bottom, TPixel top)
{
    const std::uint32_t topAlpha = top >> 24;
    if (topAlpha == 0 || topAlpha == 255)
        return topAlpha == 0 ? bottom : top;
    const std::uint32_t topWeight = topAlpha * 255;
    const std::uint32_t bottomWeight = (bottom >> 24) * (255 - topAlpha);
    const std::uint32_t weight = topWeight + bottomWeight;
    const auto mixed = [&](int shift) {
        return ((top >> shift & 255) * topWeight + (bottom >> shift & 255) * bottomWeight + weight / 2) / weight
               << shift;
    };
    return (weight + 127) / 255 << 24 | mixed(16) | mixed(8) | mixed(0);
}

} // namespace kestu::platform
