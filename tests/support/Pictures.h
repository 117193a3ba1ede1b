#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/system/Bytes.h"

#include <string_view>

namespace kestu::test {

/// The bitmap as a PNG file with alpha, uncompressed.
platform::TBytes EncodePng(const platform::TBitmap& bitmap);
void SavePng(const platform::TBitmap& bitmap, std::string_view path);

/// A skin image of one colour.
platform::TSharedBitmap SolidImage(int width, int height, platform::TColor color);

/// The smallest rectangle round the pixels that are not `background`.
platform::TRect InkBounds(const platform::TBitmap& bitmap, platform::TPixel background);

/// The smallest rectangle round the pixels in which two bitmaps of one size differ.
platform::TRect ChangedBounds(const platform::TBitmap& before, const platform::TBitmap& after);

} // namespace kestu::test
