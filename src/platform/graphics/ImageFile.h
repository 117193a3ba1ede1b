#pragma once

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <span>
#include <stdexcept>

namespace kestu::platform {

/// A picture file is damaged, too large, or of a kind that is not read.
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The limits of a picture from a file. The strip of a knob's frames is very wide.
inline constexpr int MaxImageSide = 32767;
inline constexpr int MaxImagePixels = 1 << 24;

/// The picture in the bytes of a PNG file. Throws `EInvalidGraphic`.
TBitmap DecodePng(std::span<const std::uint8_t> file);

/// The picture in the bytes of an uncompressed BMP file of 1 to 32 bits per pixel. Throws `EInvalidGraphic`.
TBitmap DecodeBmp(std::span<const std::uint8_t> file);

} // namespace kestu::platform
