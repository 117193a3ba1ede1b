// Loads every input as a kit and as a cell in the key-value container, and plays the result.

#include "KitFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& trial = kestu::fuzz::TKitTrial::Instance();
    trial.LoadKit(".dkt", {data, size});
    trial.ImportCell({data, size});
    return 0;
}
