/*
 * Makes one random gesture at a time at whatever windows the screen shows, then waits for the
 * host's interface thread to take it. What lies in the way goes first: dialogs that must not stay,
 * then an open menu, then other dialogs, and only then the editors. Points are drawn mostly from
 * areas dense with controls, and clicks, drags and keys may come with a modifier held.
 */
#include "Monkey.h"

#include <algorithm>
#include <thread>

namespace kestu::test {
namespace {

using platform::TPoint;
using platform::TRect;

// Key codes name places on the keyboard, and the server's keyboard map decides what they mean.
constexpr int ShiftCode = 50, CtrlCode = 37, AltCode = 64, EscapeCode = 9, ReturnCode = 36;

/// The server's codes. Neither "/" nor "." is among them, so no path can be typed.
constexpr int KeyCodes[] = {
    10,  11,  12,  17,                                         // 1, 2, 3, 8
    25,  38,  39,  40,  53,  54,  55,  56,  57,  34,  35,      // W, A, S, D, X, C, V, B, N, [, ]
    22,  23,  65,  119, 68,  71,  72,  73,  75,  76,           // Backspace, Tab, Space, Delete, F2, F5 to F7, F9, F10
    110, 111, 112, 113, 114, 115, 116, 117, 116, 114, 116, 114 // Home, End, the page keys and the arrows
};

/// Where the controls are dense, from the top right corner of the editor, which the browser does not shift.
constexpr TRect BusyAreas[] = {
    TRect::FromSize(-542, 8, 40, 16),    TRect::FromSize(-446, 8, 120, 16),   TRect::FromSize(-267, 8, 40, 16),
    TRect::FromSize(-542, 41, 315, 198), TRect::FromSize(-542, 41, 315, 198), TRect::FromSize(-541, 262, 310, 70),
    TRect::FromSize(-194, 25, 167, 78),  TRect::FromSize(-194, 106, 75, 15),  TRect::FromSize(-196, 136, 167, 230),
    TRect::FromSize(-440, 285, 208, 35), TRect::FromSize(-776, 12, 204, 120),
};

bool IsDialog(const TScreenWindow& window)
{
    // The host's own frames have a window frame too, so only their title tells them from dialogs.
    return window.Kind == TScreenWindow::swFramed && window.Title != TMonkey::FrameTitle;
}

bool MustBeCancelled(const TScreenWindow& window)
{
    // The options and the question about missing files stay open for gestures. Any other dialog is
    // cancelled at the next gesture.
    return IsDialog(window) && window.Title != "Kestu: Options" && !window.Title.starts_with("File Not Found");
}

} // namespace

void TMonkey::MakeGesture()
{
    std::vector<TScreenWindow> windows = fHand.Windows();
    std::erase_if(windows, [](const TScreenWindow& window) { return window.Kind == TScreenWindow::swHint; });
    // Windows come from back to front, so the search from the end finds the frontmost dialog.
    const auto dialog = std::find_if(windows.rbegin(), windows.rend(), IsDialog);
    if (std::any_of(windows.begin(), windows.end(), MustBeCancelled) || (dialog != windows.rend() && fDice.OneIn(20))) {
        CancelDialogs();
        // One time in eight the menu is passed over, so that input also lands elsewhere while it
        // is open.
        fTrial.Count("dialogs cancelled");
    } else if (!windows.empty() && windows.back().Kind == TScreenWindow::swMenu && !fDice.OneIn(8)) {
        fHand.MoveTo(PointIn(windows.back()));
        Click(THand::LeftButton);
        fTrial.Count("clicks in menus");
    } else if (dialog != windows.rend()) {
        Work(*dialog);
        fTrial.Count("gestures in dialogs");
    } else if (!windows.empty()) {
        Work(fDice.Pick(windows));
    }
    Settle();
}

void TMonkey::CancelDialogs()
{
    for (const TScreenWindow& window : fHand.Windows())
        if (IsDialog(window))
            fHand.AskToClose(window.Id);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void TMonkey::Settle()
{
    const int start = fIdleCalls.load(std::memory_order_relaxed);
    // The first new count may belong to a turn that began before the input, but the second turn
    // began after it. From 7 it waits for 9. A dialog can keep the count from rising, so every
    // tenth round looks for one and gives up.
    for (int waited = 1; fIdleCalls.load(std::memory_order_relaxed) < start + 2; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (waited % 10 == 0 && std::ranges::any_of(fHand.Windows(), IsDialog))
            return;
    }
}

TPoint TMonkey::PointIn(const TScreenWindow& window)
{
    TRect area = window.Bounds;
    // The areas count from the top right corner: with that corner at (676, 0), the first begins at
    // (134, 8). If none of the area lies within the window, the whole window is used.
    if (window.Title == FrameTitle && !fDice.OneIn(4))
        if (const TRect busy = fDice.Pick(BusyAreas).Moved(area.Right, area.Top).Intersection(area); !busy.IsEmpty())
            area = busy;
    // The right and bottom edges lie just outside the window, and the dice can draw both ends.
    return {fDice.Between(area.Left, area.Right - 1), fDice.Between(area.Top, area.Bottom - 1)};
}

void TMonkey::Work(const TScreenWindow& window)
{
    const TPoint point = PointIn(window);
    // Zero stands for no modifier.
    const int modifier = fDice.OneIn(3) ? fDice.Pick(std::array{ShiftCode, CtrlCode, AltCode}) : 0;
    fHand.MoveTo(point);
    if (modifier != 0)
        fHand.SetKey(modifier, true);
    // Of ten gestures, on average, five are single clicks, one is a double click, two are drags
    // and two are keys.
    switch (fDice.Below(10)) {
    case 0:
    case 1: Click(THand::LeftButton); break;
    case 2: Click(THand::LeftButton, 2); break;
    case 3:
    case 4: Click(THand::RightButton); break;
    case 5: Click(fDice.Pick(std::array{THand::MiddleButton, THand::WheelUp, THand::WheelDown})); break;
    case 6:
    case 7: Drag(window, point); break;
    default: Type();
    }
    // A modifier left down would colour every later gesture.
    if (modifier != 0)
        fHand.SetKey(modifier, false);
}

void TMonkey::Click(int button, int times)
{
    for (; times > 0; --times) {
        fHand.SetButton(button, true);
        fHand.SetButton(button, false);
    }
    fTrial.Count("clicks");
}

void TMonkey::Drag(const TScreenWindow& window, TPoint from)
{
    constexpr int Steps = 3;
    const std::vector<TScreenWindow> windows = fHand.Windows();
    const TPoint goal = PointIn(fDice.OneIn(4) && !windows.empty() ? fDice.Pick(windows) : window);
    // One drag in three stays within 40 pixels each way, as when a control is turned; the others
    // go all the way to the goal.
    const TPoint way = fDice.OneIn(3) ? TPoint{fDice.Between(-40, 40), fDice.Between(-40, 40)} : goal - from;
    fHand.SetButton(THand::LeftButton, true);
    for (int step = 1; step <= Steps; ++step) {
        // Multiplying before dividing makes the last step exact: a way of 40 gives 13, 26 and 40.
        fHand.MoveTo(from + TPoint{way.X * step / Steps, way.Y * step / Steps});
        Settle();
        // Now and then a key or a right click comes while the left button is still down, unless a
        // dialog is up to receive it.
        if (fDice.OneIn(12) && std::ranges::none_of(fHand.Windows(), IsDialog))
            fDice.OneIn(2) ? Type() : Click(THand::RightButton);
    }
    fHand.SetButton(THand::LeftButton, false);
    fTrial.Count("drags");
}

void TMonkey::Type()
{
    // Escape and Return get a third of the draws. Codes listed more than once in the table come up
    // more often.
    const int code = fDice.OneIn(3) ? fDice.Pick(std::array{EscapeCode, ReturnCode}) : fDice.Pick(KeyCodes);
    fHand.SetKey(code, true);
    fHand.SetKey(code, false);
    fTrial.Count("keys");
}

} // namespace kestu::test
