/*
 * Pairs presses into double clicks: a first press is remembered, and a second that matches it
 * closely enough uses it up.
 */
#include "platform/window/ClickCounter.h"

#include <cstdlib>

namespace kestu::platform {
namespace {

constexpr std::uint32_t DoubleClickMilliseconds = 500;
constexpr int DoubleClickReach = 3;

} // namespace

bool TClickCounter::Press(TWindowHandle window, TMouseButton button, TPoint pos, std::uint32_t time)
{
    // The unsigned subtraction survives a wrap of the clock: presses at 4294967200 and 104 are 200
    // ms apart.
    const bool isSecond = fFirst && fFirst->Window == window && fFirst->Button == button &&
                          time - fFirst->Time < DoubleClickMilliseconds &&
                          std::abs(pos.X - fFirst->Pos.X) <= DoubleClickReach &&
                          std::abs(pos.Y - fFirst->Pos.Y) <= DoubleClickReach;
    // Forgetting the pair makes a third quick press a first one again.
    if (isSecond)
        fFirst.reset();
    else
        fFirst = TPress{window, button, pos, time};
    return isSecond;
}

} // namespace kestu::platform
