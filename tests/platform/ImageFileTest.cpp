/*
 * Builds BMP files byte by byte and PNG files from bitmaps, decodes them and compares the pixels,
 * then checks that cut, contradictory or oversized input ends in EInvalidGraphic. BmpFile writes
 * whatever header it is told, so it serves the good and the bad cases alike.
 */
#include "platform/graphics/ImageFile.h"

#include "platform/system/ByteStreams.h"
#include "support/Pictures.h"

#include <gmock/gmock.h>

namespace kestu::platform {
namespace {

/// `table` is the palette or the channel masks.
TBytes BmpFile(int width, int height, int bits, int compression, const std::vector<std::uint32_t>& table,
               const TBytes& rows)
{
    const int entries = static_cast<int>(table.size());
    TBytes file{'B', 'M'};
    // The fields follow "BM" in file order. The pixels start after 54 bytes of headers and four
    // for each table entry, so at 62 with two colours. `bits << 16 | 1` packs two 16-bit fields,
    // one plane and then the bits per pixel, in little-endian order.
    for (const int field :
         {0, 0, 54 + 4 * entries, 40, width, height, bits << 16 | 1, compression, 0, 0, 0, entries, 0})
        AppendNumber<std::int32_t>(file, field);
    for (const std::uint32_t entry : table)
        AppendNumber<std::uint32_t>(file, entry);
    AppendBytes(file, rows);
    return file;
}

TEST(ImageFile, ReadsPngWithItsAlpha)
{
    TBitmap picture(3, 2, 0xFF102030);
    picture.SetPixel(2, 0, 0x80FF0000);
    picture.SetPixel(0, 1, 0);
    EXPECT_EQ(DecodePng(test::EncodePng(picture)), picture);
}

TEST(ImageFile, ReadsEachKindOfBmp)
{
    constexpr TPixel Red = 0xFFFF0000, Blue = 0xFF0000FF;
    // Rows are padded to four bytes (the 9s are padding) and run from the bottom up unless the
    // height is negative. At 32 bits a fourth byte of zero throughout means opaque, but once one
    // pixel has alpha, as with 128 and 0, the values stand. Index 200 lies beyond its palette and
    // gives opaque black.
    const struct {
        TBytes file;
        std::vector<TPixel> pixels;
    } cases[] = {{BmpFile(1, 2, 24, 0, {}, {255, 0, 0, 9, 0, 0, 255, 9}), {Red, Blue}},
                 {BmpFile(1, -2, 32, 0, {}, {255, 0, 0, 0, 0, 0, 255, 0}), {Blue, Red}},
                 {BmpFile(2, 1, 32, 0, {}, {255, 0, 0, 128, 0, 0, 255, 0}), {0x800000FF, 0x00FF0000}},
                 {BmpFile(2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}), {Red, Blue}},
                 {BmpFile(2, 1, 16, 3, {0xF800, 0x7E0, 0x1F}, {0x00, 0xF8, 0x1F, 0x00}), {Red, Blue}},
                 {BmpFile(3, 1, 8, 0, {0xFF0000, 0xFF}, {1, 0, 200, 0}), {Blue, Red, 0xFF000000}},
                 {BmpFile(2, 1, 4, 0, {0xFF0000, 0xFF}, {0x10, 0, 0, 0}), {Blue, Red}},
                 {BmpFile(3, 1, 1, 0, {0xFF0000, 0xFF}, {0x60, 0, 0, 0}), {Red, Blue, Blue}}};
    for (const auto& [file, pixels] : cases) {
        const TBitmap bitmap = DecodeBmp(file);
        EXPECT_EQ(std::vector(bitmap.Pixels().begin(), bitmap.Pixels().end()), pixels);
    }
}

TEST(ImageFile, RefusesDamagedAndOversizedFiles)
{
    const TBytes bmp = BmpFile(1, 1, 8, 0, {0xFF}, {0, 0, 0, 0});
    // Even the last padding byte after the single index may not be missing.
    for (std::size_t length = 0; length < bmp.size(); ++length)
        EXPECT_THROW(DecodeBmp(TByteSpan(bmp).first(length)), EInvalidGraphic) << length;
    for (const TBytes& file : {BmpFile(4000, 4000, 32, 0, {}, {}), BmpFile(1, INT32_MIN, 32, 0, {}, {}),
                               BmpFile(-1, 1, 32, 0, {}, {0, 0, 0, 0}), BmpFile(1, 1, 0, 0, {}, {0, 0, 0, 0}),
                               BmpFile(1, 1, 8, 1, {0}, {0, 0, 0, 0})})
        EXPECT_THROW(DecodeBmp(file), EInvalidGraphic);

    TBytes png = test::EncodePng(TBitmap(8, 8, 0xFF102030));
    for (const std::size_t length : {0U, 20U, 33U, 45U})
        EXPECT_THROW(DecodePng(TByteSpan(png).first(length)), EInvalidGraphic) << length;
    // Width and height are big-endian at offsets 16 and 20, so 7F in the third byte turns 8 into
    // 0x7F08.
    png[18] = png[22] = 0x7F; // 32520 pixels square
    EXPECT_THAT([&] { DecodePng(png); }, testing::ThrowsMessage<EInvalidGraphic>(testing::HasSubstr("too large")));
}

} // namespace
} // namespace kestu::platform
