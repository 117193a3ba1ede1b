#include "compositing/KavrinColor.h"

#include "platform/system/Numbers.h"
#include "platform/system/Require.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace kestu::compositing {

using namespace platform;

TKavrinColor TKavrinColor::FromText(std::string_view text)
{
    return FromRgba(ToRgba(static_cast<TPixel>(StrToInt(text))));
}

TKavrinColor TKavrinColor::RandomColor(std::uint8_t alpha)
{
    static std::minstd_rand generator;
    const auto channel = [] { return static_cast<std::uint8_t>(generator() % 255); };
    return {alpha, channel(), channel(), channel()};
}

std::string TKavrinColor::AsText() const
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text = "$";
    for (const std::uint8_t byte : {A, R, G, B})
        text += {Digits[byte >> 4], Digits[byte & 15]};
    return text;
}

void TKavrinColor::AdjustLightness(double amount)
{
    Require(amount >= -1 && amount <= 1);
    // At one hue and saturation, each channel's distance from the lightness is in proportion to the room that the
    // lightness leaves to black or white, whichever is nearer.
    const auto room = [](double lightness) { return std::min(lightness, 255 - lightness); };
    const double before = (std::max({R, G, B}) + std::min({R, G, B})) / 2.0;
    const double after = std::clamp(before + amount * 255, 0.0, 255.0);
    const double scale = room(before) > 0 ? room(after) / room(before) : 0;
    for (std::uint8_t* channel : {&R, &G, &B})
        *channel = static_cast<std::uint8_t>(Round(after + (*channel - before) * scale));
}

} // namespace kestu::compositing
