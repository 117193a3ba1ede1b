// Loads every input as a trigger map in both forms, and plays the result.

#include "KitFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& trial = kestu::fuzz::TKitTrial::Instance();
    trial.LoadTriggerMap(".ini", {data, size});
    trial.LoadTriggerMap(".map", {data, size});
    return 0;
}
