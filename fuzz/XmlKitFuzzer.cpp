// Loads every input as an XML kit and as an XML cell, and plays the result.

#include "KitFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& trial = kestu::fuzz::TKitTrial::Instance();
    trial.LoadKit(".dkt", {data, size});
    trial.ImportCell({data, size});
    return 0;
}
