/*
 * Feeds each input to the PNG and BMP decoders, from which EInvalidGraphic is the only exception
 * accepted.
 */
#include "platform/graphics/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kestu::platform;
    for (const auto decode : {DecodePng, DecodeBmp}) {
        try {
            decode({data, size});
        } catch (const EInvalidGraphic&) {
            continue;
        }
    }
    return 0;
}
