// Reads every input as a key-value document. What was read must come back the same once it is written.

#include "shared/AutoFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kestu::shared::TAutoFile document;
    if (!document.LoadFromMemoryStream({data, size}))
        return 0;
    for (const auto& item : document.ItemList()) {
        document.StringOr(item.Name);
        document.IntegerOr(item.Name, 0);
        document.FloatOr(item.Name, 0);
        document.BooleanOr(item.Name, false);
    }

    kestu::platform::TBytes written;
    document.SaveToMemoryStream(written);
    kestu::shared::TAutoFile again;
    if (!again.LoadFromMemoryStream(written) || again.ItemList() != document.ItemList())
        std::abort();
    return 0;
}
