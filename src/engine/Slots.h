#pragma once

#include "shared/PadTypes.h"

#include <algorithm>
#include <array>

namespace kestu::engine {

constexpr bool IsSlotIndex(int index)
{
    return 0 <= index && index < shared::MaxLayers;
}

/// Puts one slot's item in another place; those in between shift.
template <typename T>
void MoveSlot(std::array<T, shared::MaxLayers>& items, int from, int to)
{
    const auto first = items.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

} // namespace kestu::engine
