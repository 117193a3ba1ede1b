// Loads every input as an SR202 kit, and plays the result.

#include "KitFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& trial = kestu::fuzz::TKitTrial::Instance();
    trial.LoadKit(".202", {data, size});
    return 0;
}
