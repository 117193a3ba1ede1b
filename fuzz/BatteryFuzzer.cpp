// Loads every input as a Battery kit, and plays the result.

#include "KitFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& trial = kestu::fuzz::TKitTrial::Instance();
    trial.LoadKit(".kit", {data, size});
    return 0;
}
