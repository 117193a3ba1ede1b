// Lays out and draws any bytes as a line of text. The first byte is the width to fit the line into.
#include "platform/graphics/Agg2D.h"
#include "platform/graphics/TextLayout.h"

#include <cstdlib>

namespace {

using namespace kestu::platform;

constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

const TFont Fonts[] = {TFont(), TFont{"DejaVu Sans", -13, clWindowText, true}};

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// Fontconfig holds what it reads of a face behind offsets into its own blocks, which a leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int width = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const TFont& font : Fonts) {
        const int textWidth = MeasureText(font, text);
        Require(textWidth >= 0);
        Require(CaretIndexAt(font, text, width) <= text.size());
        for (const std::string& shortened : {EllipsizeText(font, text, width), EllipsizeTextStart(font, text, width)})
            Require(shortened == text || shortened == Ellipsis || MeasureText(font, shortened) <= width);
        std::size_t wrapped = 0;
        for (const std::string_view line : WrapText(font, text, width))
            wrapped += line.size();
        Require(wrapped <= text.size());

        TBitmap bitmap(64, 16);
        TAgg2D(bitmap).TextLine({width % 32 - 16, 0}, text, font);
    }
    return 0;
}
