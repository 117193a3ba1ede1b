/*
 * Turns the bytes of a PNG or BMP file into a `TBitmap`, and throws `EInvalidGraphic` for a file
 * that it cannot read. Both decoders check the stated size before any pixel is decoded. For a PNG
 * only the header is examined here, and the graphics backend decodes the rest. A BMP is decoded
 * here in full: its headers are reduced to one layout, from which each pixel is then looked up in
 * a palette or cut out with channel masks.
 */
#include "platform/graphics/ImageFile.h"

#include "platform/graphics/GraphicsBackend.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <string_view>

namespace kestu::platform {
namespace {

using TImageBytes = std::span<const std::uint8_t>;

constexpr const char* InvalidPng = "The PNG image is not valid.";
constexpr const char* InvalidBmp = "The bitmap image is not valid.";

// The length is compared first, since `std::equal` reads as many bytes of the file as the
// signature has. Signature characters are cast because `char` may be signed, and 0x89 would then
// never match.
bool HasSignature(TImageBytes file, std::string_view signature)
{
    return file.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), file.begin(),
                      [](char expected, std::uint8_t found) { return static_cast<std::uint8_t>(expected) == found; });
}

void CheckImageSize(std::int64_t width, std::int64_t height, const char* invalid)
{
    if (width <= 0 || height <= 0)
        throw EInvalidGraphic(invalid);
    // The sides are tested before the product, which therefore cannot overflow.
    if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        throw EInvalidGraphic("The image is too large.");
}

// Reads big-endian and does not check the range: the caller makes sure that four bytes follow
// `offset`.
std::uint32_t PngNumber(TImageBytes file, std::size_t offset)
{
    std::uint32_t value = 0;
    for (const std::uint8_t byte : file.subspan(offset, 4))
        value = value << 8 | byte;
    return value;
}

// Reads `size` bytes, at most 4, as a little-endian number, starting from the last one. The range
// test subtracts instead of adding, so a huge offset cannot wrap round and pass.
std::uint32_t BmpNumber(TImageBytes file, std::size_t offset, std::size_t size)
{
    if (offset > file.size() || size > file.size() - offset)
        throw EInvalidGraphic(InvalidBmp);
    std::uint32_t value = 0;
    while (size-- > 0)
        value = value << 8 | file[offset + size];
    return value;
}

constexpr std::size_t BmpFileHeaderSize = 14;
constexpr std::size_t BmpCoreHeaderSize = 12;
constexpr std::size_t BmpInfoHeaderSize = 40;
constexpr std::size_t BmpAlphaHeaderSize = 56;
enum TBmpCompression : std::uint32_t { bcNone = 0, bcBitFields = 3 };

struct TBmpLayout {
    std::int64_t Width = 0;
    std::int64_t Height = 0; ///< negative when the top row comes first
    std::uint32_t BitsPerPixel = 0;
    // A mask of 0 means that the file has no such channel. Masks serve 16 bits and more, the
    // palette 8 and fewer.
    std::array<std::uint32_t, 4> Masks{}; ///< red, green, blue, alpha
    std::array<TPixel, 256> Palette{};
};

void ReadBmpPalette(TImageBytes file, std::size_t headerSize, TBmpLayout& layout)
{
    const bool isCore = headerSize == BmpCoreHeaderSize;
    const std::size_t possible = std::size_t{1} << layout.BitsPerPixel;
    // A count of 0 stands for a full palette. A larger count than the pixels can address is cut:
    // with 4 bits, 20 becomes 16.
    const std::size_t used = isCore ? 0 : BmpNumber(file, 46, 4);
    layout.Palette.fill(0xFF000000);
    // Entries are stored blue, green, red, so the little-endian number is already 0xRRGGBB.
    // Entries beyond the count stay opaque black.
    for (std::size_t i = 0; i < (used == 0 ? possible : std::min(used, possible)); ++i)
        layout.Palette[i] |= BmpNumber(file, BmpFileHeaderSize + headerSize + i * (isCore ? 3 : 4), 3);
}

TBmpLayout ReadBmpLayout(TImageBytes file)
{
    const std::size_t headerSize = BmpNumber(file, 14, 4);
    const bool isCore = headerSize == BmpCoreHeaderSize;
    if (!HasSignature(file, "BM") || (!isCore && headerSize < BmpInfoHeaderSize) || headerSize > file.size())
        throw EInvalidGraphic(InvalidBmp);

    TBmpLayout layout;
    // The short header holds 16-bit sides, which stay positive; in the longer ones the cast
    // restores the sign that marks a top-down picture.
    layout.Width = static_cast<std::int32_t>(isCore ? BmpNumber(file, 18, 2) : BmpNumber(file, 18, 4));
    layout.Height = static_cast<std::int32_t>(isCore ? BmpNumber(file, 20, 2) : BmpNumber(file, 22, 4));
    const std::uint32_t bits = layout.BitsPerPixel = BmpNumber(file, isCore ? 24 : 28, 2);
    const std::uint32_t compression = isCore ? bcNone : BmpNumber(file, 30, 4);

    if (compression == bcBitFields && (bits == 16 || bits == 32))
        layout.Masks = {BmpNumber(file, 54, 4), BmpNumber(file, 58, 4), BmpNumber(file, 62, 4),
                        headerSize >= BmpAlphaHeaderSize ? BmpNumber(file, 66, 4) : 0};
    else if (compression != bcNone)
        throw EInvalidGraphic("Compressed bitmap images are not supported.");
    else if (bits == 16)
        layout.Masks = {0x7C00, 0x03E0, 0x001F, 0};
    else if (bits == 24 || bits == 32)
        layout.Masks = {0xFF0000, 0x00FF00, 0x0000FF, bits == 32 ? 0xFF000000 : 0};
    else if (bits == 1 || bits == 4 || bits == 8)
        ReadBmpPalette(file, headerSize, layout);
    else
        throw EInvalidGraphic(InvalidBmp);
    return layout;
}

// Scales a channel to 0 to 255, rounded. With mask 0x7C00, a stored 16 of 31 gives (16 * 255 + 15)
// / 31 = 132. The sum is 64 bits wide because a mask may span all 32.
std::uint8_t BmpChannel(std::uint32_t value, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t full = mask >> shift;
    return static_cast<std::uint8_t>((std::uint64_t{(value & mask) >> shift} * 255 + full / 2) / full);
}

TPixel BmpPixel(TImageBytes row, std::size_t x, const TBmpLayout& layout)
{
    const std::size_t bits = layout.BitsPerPixel;
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 falls in byte 1 with a shift
    // of 0, its low half.
    if (bits <= 8)
        return layout
            .Palette[static_cast<std::size_t>(row[x * bits / 8] >> (8 - bits - x * bits % 8) & ((1 << bits) - 1))];
    const std::uint32_t value = BmpNumber(row, x * bits / 8, bits / 8);
    const auto& [red, green, blue, alpha] = layout.Masks;
    return ToPixel(
        {BmpChannel(value, red), BmpChannel(value, green), BmpChannel(value, blue), BmpChannel(value, alpha)});
}

} // namespace

TBitmap DecodePng(TImageBytes file)
{
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the zero bytes inside the literal, at which a plain C string would
    // end. Width and height follow directly.
    constexpr auto Start = "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR"sv;
    // Deflate packs at most 1032 bytes into one, and a byte holds at most 8 pixels.
    constexpr std::uint64_t MaxPixelsPerByte = std::uint64_t{1032} * 8;
    if (!HasSignature(file, Start) || file.size() < Start.size() + 8)
        throw EInvalidGraphic(InvalidPng);
    const std::uint32_t width = PngNumber(file, Start.size());
    const std::uint32_t height = PngNumber(file, Start.size() + 4);
    CheckImageSize(width, height, InvalidPng);
    // A small file cannot claim a huge picture: 100 bytes allow at most 825600 pixels.
    if (std::uint64_t{width} * height > file.size() * MaxPixelsPerByte)
        throw EInvalidGraphic(InvalidPng);
    std::optional<TBitmap> bitmap = DecodePngPixels(file);
    if (!bitmap)
        throw EInvalidGraphic(InvalidPng);
    return std::move(*bitmap);
}

TBitmap DecodeBmp(TImageBytes file)
{
    const TBmpLayout layout = ReadBmpLayout(file);
    CheckImageSize(layout.Width, std::abs(layout.Height), InvalidBmp);
    const auto width = static_cast<std::size_t>(layout.Width);
    const auto height = static_cast<std::size_t>(std::abs(layout.Height));
    // Rows are padded to whole groups of 4 bytes: 3 pixels of 24 bits take 9 bytes, stored as 12.
    const std::size_t stride = (width * layout.BitsPerPixel + 31) / 32 * 4;
    const std::size_t offset = BmpNumber(file, 10, 4);
    // Once this holds, every `subspan` in the loop below lies within the file.
    if (offset > file.size() || stride * height > file.size() - offset)
        throw EInvalidGraphic(InvalidBmp);

    TBitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    for (std::size_t row = 0; row < height; ++row) {
        const std::span<TPixel> pixels = bitmap.Row(static_cast<int>(layout.Height < 0 ? row : height - 1 - row));
        for (std::size_t x = 0; x < width; ++x)
            pixels[x] = BmpPixel(file.subspan(offset + row * stride, stride), x, layout);
    }
    // Most writers of 32-bit files leave the fourth byte 0, and mean an opaque picture.
    const std::span<TPixel> pixels = bitmap.Pixels();
    // Pictures without an alpha mask also arrive with alpha 0 throughout and become opaque here. A
    // single pixel with another alpha leaves all of them as stored.
    if (std::all_of(pixels.begin(), pixels.end(), [](TPixel pixel) { return ToRgba(pixel).A == 0; }))
        for (TPixel& pixel : pixels)
            pixel |= 0xFF000000;
    return bitmap;
}

} // namespace kestu::platform
