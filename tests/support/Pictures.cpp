/*
 * Builds test pictures, encodes them as PNG files and finds where bitmaps differ. EncodePng lays
 * out a header and the pixel rows, wraps the rows in a zlib stream that is not compressed, and
 * puts each part into a chunk with its own checksum. Because nothing is compressed, no compression
 * library is needed. InkBounds is ChangedBounds against a bitmap filled with the background.
 */
#include "support/Pictures.h"

#include "platform/system/ByteStreams.h"
#include "platform/system/Files.h"

namespace kestu::test {

using namespace platform;

namespace {

void AppendPngNumber(TBytes& to, std::size_t value)
{
    // PNG stores numbers with the highest byte first, so 258 becomes 00 00 01 02. Bits above the
    // lowest 32 are dropped.
    for (int shift = 24; shift >= 0; shift -= 8)
        to.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendPngChunk(TBytes& file, std::string_view type, const TBytes& content)
{
    AppendPngNumber(file, content.size());
    // The checksum covers the type and the content but not the length, so it starts after the
    // number just written.
    const std::size_t start = file.size();
    AppendChars(file, type);
    AppendBytes(file, content);
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = start; i < file.size(); ++i) {
        crc ^= file[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ ((crc & 1) != 0 ? 0xEDB88320 : 0);
    }
    AppendPngNumber(file, ~crc);
}

/// A zlib stream of stored blocks.
TBytes StoredZlibStream(TByteSpan bytes)
{
    TBytes stream{0x78, 0x01};
    for (TByteSpan rest = bytes; !rest.empty();) {
        // A stored block gives its length in 16 bits, so longer input is split: 70000 bytes make a
        // block of 65535 with flag 0, then one of 4465 with flag 1, which marks the last.
        const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(rest.size(), 0xFFFF));
        stream.push_back(length == rest.size() ? 1 : 0);
        AppendNumber<std::uint16_t>(stream, length);
        AppendNumber<std::uint16_t>(stream, static_cast<std::uint16_t>(~length));
        AppendBytes(stream, rest.first(length));
        rest = rest.subspan(length);
    }
    // The stream ends with the Adler-32 checksum of the bytes before they were cut into blocks.
    std::uint32_t low = 1, high = 0;
    for (const std::uint8_t byte : bytes) {
        low = (low + byte) % 65521;
        high = (high + low) % 65521;
    }
    AppendPngNumber(stream, high << 16 | low);
    return stream;
}

} // namespace

TBytes EncodePng(const TBitmap& bitmap)
{
    TBytes header;
    AppendPngNumber(header, static_cast<std::size_t>(bitmap.Width()));
    AppendPngNumber(header, static_cast<std::size_t>(bitmap.Height()));
    AppendBytes(header, TBytes{8, 6, 0, 0, 0}); // 8 bits each of red, green, blue and alpha

    TBytes rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        rows.push_back(0); // no filter
        // The rotation moves alpha from the highest byte to the lowest: 0xFF102030 becomes
        // 0x102030FF and is written as 10 20 30 FF.
        for (const TPixel pixel : bitmap.Row(y))
            AppendPngNumber(rows, std::rotl(pixel, 8));
    }

    TBytes file;
    AppendChars(file, "\x89PNG\r\n\x1A\n");
    AppendPngChunk(file, "IHDR", header);
    AppendPngChunk(file, "IDAT", StoredZlibStream(rows));
    AppendPngChunk(file, "IEND", {});
    return file;
}

void SavePng(const TBitmap& bitmap, std::string_view path)
{
    SaveFile(path, EncodePng(bitmap));
}

TSharedBitmap SolidImage(int width, int height, TColor color)
{
    return std::make_shared<TBitmap>(width, height, ColorToPixel(color));
}

TRect InkBounds(const TBitmap& bitmap, TPixel background)
{
    return ChangedBounds(TBitmap(bitmap.Width(), bitmap.Height(), background), bitmap);
}

TRect ChangedBounds(const TBitmap& before, const TBitmap& after)
{
    // Equal bitmaps leave this rectangle as it was constructed. Both are read at the coordinates
    // of `after`, so `before` must be at least as large.
    TRect bounds;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y))
                bounds = bounds.Union(TRect::FromSize(x, y, 1, 1));
    return bounds;
}

} // namespace kestu::test
