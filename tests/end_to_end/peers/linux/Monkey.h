#pragma once

#include "Hand.h"
#include "end_to_end/hostile/Trial.h"

#include <atomic>

namespace kestu::test {

/// Clicks, drags, scrolls and types at random in the editors on the screen, in their menus, and in the dialogs that
/// cannot lead out of the test's folder. Every other dialog it cancels.
class TMonkey {
public:
    static constexpr const char* FrameTitle = "Host's frame";

    /// `idleCalls` rises as the host's thread works, which is how the monkey keeps pace with it.
    TMonkey(TTrial& trial, const std::atomic<int>& idleCalls) : fTrial(trial), fIdleCalls(idleCalls) {}

    void MakeGesture();
    void CancelDialogs();

private:
    /// Returns when the editors have seen what was done, or when a dialog holds the host's thread.
    void Settle();
    void Work(const TScreenWindow& window);
    platform::TPoint PointIn(const TScreenWindow& window);
    void Click(int button, int times = 1);
    void Drag(const TScreenWindow& window, platform::TPoint from);
    void Type();

    TTrial& fTrial;
    TDice& fDice = fTrial.Dice;
    const std::atomic<int>& fIdleCalls;
    THand fHand;
};

} // namespace kestu::test
