/*
 * Mixes packed pixels channel by channel, with alpha in the top byte. Fully clear and fully opaque
 * sources are answered without any mixing.
 */
#include "compositing/PixelOperations.h"

#include <array>

namespace kestu::compositing {

namespace {

/// a x b / 255, to the nearest integer.
const auto ByteProducts = [] {
    std::array<std::array<std::uint8_t, 256>, 256> table{};
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned b = 0; b < 256; ++b)
            table[a][b] = static_cast<std::uint8_t>((a * b + 127) / 255);
    return table;
}();

constexpr TPixel ChannelOf(TPixel pixel, int shift)
{
    return pixel >> shift & 255;
}

} // namespace

TPixel BlendPixel(TPixel destination, TPixel source)
{
    const TPixel alpha = source >> 24;
    if (alpha == 0 || alpha == 255)
        return alpha == 0 ? destination : source;
    TPixel mixed = alpha << 24;
    // The two weights add up to 255, so a sum stays within its byte and carries nothing into the
    // next channel.
    for (const int shift : {0, 8, 16})
        mixed |= (TPixel{ByteProducts[alpha][ChannelOf(source, shift)]} +
                  ByteProducts[255 - alpha][ChannelOf(destination, shift)])
                 << shift;
    return mixed;
}

TPixel BlendPixelWithOpacity(TPixel destination, TPixel source, std::uint8_t opacity)
{
    // Rounds down: opacity 1 with alpha 254 gives 0 and leaves the destination as it was.
    const TPixel cover = opacity * (source >> 24) / 255;
    if (cover == 0 || cover == 255)
        return cover == 0 ? destination : source;
    TPixel mixed = 0;
    // Weights adding up to 256 let a shift replace the division. At cover 128, 255 over 0 gives
    // 32640 >> 8 = 127.
    for (const int shift : {0, 8, 16, 24})
        mixed |= ((256 - cover) * ChannelOf(destination, shift) + cover * ChannelOf(source, shift)) >> 8 << shift;
    return mixed;
}

} // namespace kestu::compositing
