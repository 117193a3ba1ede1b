// The mouse and keyboard of the headless desktop.
#include "platform/headless/HeadlessWindowSystem.h"

#include "platform/system/Text.h"

#include <utility>

namespace kestu::platform {
namespace {

constexpr int HeadlessDragSteps = 4;

// Letter and digit keys have the ASCII codes of their upper-case characters: 'a' is 97, less 32
// gives 65, the key A. Other characters yield vkNone, and their text still goes along with it.
TVirtualKey KeyThatTypes(char32_t character)
{
    if (character >= 'a' && character <= 'z')
        character -= 'a' - 'A';
    const bool hasKey =
        (character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') || character == ' ';
    return hasKey ? static_cast<TVirtualKey>(character) : vkNone;
}

} // namespace

TWindowHandle THeadlessWindowSystem::WindowAt(TPoint pos) const
{
    TWindowHandle found = NoWindow;
    // No early exit: the list runs back to front, so the last match is the topmost. Overlays let
    // the mouse through to what lies below.
    for (const THeadlessWindow* window : VisibleWindows())
        if (window->Options().Kind != wkOverlay && window->ClientArea().Contains(pos - window->ScreenOrigin()))
            found = window->Handle();
    return found;
}

TWindowHandle THeadlessWindowSystem::MouseWindow() const
{
    // The order matters: a file drag keeps the mouse from every window, then an explicit capture
    // wins over the pressed window, and the place of the pointer counts last.
    if (fDragSource != NoWindow)
        return NoWindow;
    if (fCapture != NoWindow)
        return fCapture;
    return fPressed != NoWindow ? fPressed : WindowAt(fPointer);
}

TWindowHandle THeadlessWindowSystem::KeyWindow() const
{
    const THeadlessWindow* capturing = CapturingWindow();
    return capturing && capturing->Options().Kind == wkPopup ? fCapture : fFocus;
}

void THeadlessWindowSystem::MoveFocus(TWindowHandle window)
{
    const TWindowHandle old = std::exchange(fFocus, window);
    if (old == window)
        return;
    Notify(old, [](IWindowListener& listener) { listener.OnFocusChanged(false); });
    Notify(window, [](IWindowListener& listener) { listener.OnFocusChanged(true); });
}

void THeadlessWindowSystem::MoveCapture(TWindowHandle window)
{
    // A press holds the mouse without a capture. When the pressed window then asks for the capture
    // itself, old and new agree and it is not told of a loss.
    const TWindowHandle old = fCapture != NoWindow ? fCapture : fPressed;
    fCapture = window;
    if (old == window)
        return;
    fPressed = NoWindow;
    Notify(old, [](IWindowListener& listener) { listener.OnCaptureLost(); });
}

void THeadlessWindowSystem::Withdraw(TWindowHandle window)
{
    // Silent: a window that is hidden or gone gets no word of lost focus, capture or drag.
    for (TWindowHandle* role : {&fFocus, &fCapture, &fPressed, &fHovered, &fDragSource})
        if (*role == window)
            *role = NoWindow;
}

void THeadlessWindowSystem::SendMouse(void (IWindowListener::*handler)(const TMouseEvent&), TWindowHandle window,
                                      TMouseEvent event)
{
    if (const THeadlessWindow* target = Find(window)) {
        event.Pos = fPointer - target->ScreenOrigin();
        event.Shift = fShift;
        Notify(window, [&](IWindowListener& listener) { (listener.*handler)(event); });
    }
    Pump();
}

void THeadlessWindowSystem::MoveMouse(TPoint pos)
{
    fPointer = pos;
    const TWindowHandle window = MouseWindow();
    if (const TWindowHandle left = std::exchange(fHovered, window); left != window)
        Notify(left, [](IWindowListener& listener) { listener.OnMouseLeave(); });
    SendMouse(&IWindowListener::OnMouseMove, window, {});
}

void THeadlessWindowSystem::PressButton(TMouseButton button)
{
    fShift.SetButton(button, true);
    // While another button is held this finds the capturing or already pressed window, so a second
    // button does not move the mouse to whatever is under the pointer.
    fPressed = MouseWindow();
    const bool isDouble = fClicks.Press(fPressed, button, fPointer, static_cast<std::uint32_t>(fNow));
    SendMouse(&IWindowListener::OnMouseDown, fPressed, {.Button = button, .DoubleClick = isDouble});
}

void THeadlessWindowSystem::ReleaseButton(TMouseButton button)
{
    // Found before `fPressed` is cleared, so a release outside the pressed window still reaches
    // it. With two buttons down, the hold lasts until both are up.
    const TWindowHandle window = MouseWindow();
    fShift.SetButton(button, false);
    if (!fShift.AnyButton())
        fPressed = NoWindow;
    if (fDragSource != NoWindow && button == mbLeft) {
        // A copy, as a handler may start a new drag and overwrite `DraggedFiles`. The source hears
        // of the end after the drop and gets no OnMouseUp, since `window` is NoWindow during a
        // drag.
        DropFiles(std::vector(DraggedFiles), fPointer);
        EndFileDrag();
    }
    SendMouse(&IWindowListener::OnMouseUp, window, {.Button = button});
}

void THeadlessWindowSystem::Click(TPoint pos, TMouseButton button)
{
    fClicks.Reset();
    MoveMouse(pos);
    PressButton(button);
    ReleaseButton(button);
}

void THeadlessWindowSystem::DoubleClick(TPoint pos)
{
    // The click forgets earlier presses, so its own is the first and the next, at the same place
    // and time, the second.
    Click(pos);
    PressButton();
    ReleaseButton();
}

void THeadlessWindowSystem::Drag(TPoint from, TPoint to)
{
    fClicks.Reset();
    MoveMouse(from);
    PressButton();
    // By steps from wherever the pointer is, as a hand moves it: a knob may put it back after each.
    const auto travelled = [way = to - from](int step) {
        // Multiplied before dividing, so rounding does not add up: a way of 10 gives 2, 5, 7 and
        // 10, thus moves of 2, 3, 2 and 3.
        return TPoint{way.X * step / HeadlessDragSteps, way.Y * step / HeadlessDragSteps};
    };
    for (int step = 0; step < HeadlessDragSteps; ++step)
        MoveMouse(fPointer + travelled(step + 1) - travelled(step));
    ReleaseButton();
}

void THeadlessWindowSystem::TurnWheel(int notches)
{
    for (int turned = 0; turned < std::abs(notches); ++turned)
        SendMouse(&IWindowListener::OnMouseWheel, MouseWindow(),
                  {.WheelDelta = notches > 0 ? WheelNotch : -WheelNotch});
}

void THeadlessWindowSystem::StealCapture()
{
    // Cleared first, so a handler of OnCaptureLost sees no button held. A window that held the
    // mouse by a press alone is told too.
    fShift.Left = fShift.Right = fShift.Middle = false;
    MoveCapture(NoWindow);
    Pump();
}

void THeadlessWindowSystem::DropFiles(const std::vector<std::string>& files, TPoint pos)
{
    fPointer = pos;
    // Just the topmost window is asked: if it takes no files, the drop does not fall through to
    // one below.
    if (const THeadlessWindow* window = Find(WindowAt(pos)); window && window->Options().AcceptsFiles) {
        const TPoint client = pos - window->ScreenOrigin();
        Notify(window->Handle(), [&](IWindowListener& listener) { listener.OnFilesDropped(files, client, fShift); });
    }
    Pump();
}

void THeadlessWindowSystem::EndFileDrag()
{
    Notify(std::exchange(fDragSource, NoWindow), [](IWindowListener& listener) { listener.OnFileDragEnd(); });
}

void THeadlessWindowSystem::HoldModifiers(TShiftState modifiers)
{
    fShift.Shift = modifiers.Shift;
    fShift.Ctrl = modifiers.Ctrl;
    fShift.Alt = modifiers.Alt;
}

bool THeadlessWindowSystem::IsKeyDown(TVirtualKey key)
{
    switch (key) {
    case vkShift: return fShift.Shift;
    case vkControl: return fShift.Ctrl;
    case vkMenu: return fShift.Alt;
    default: return fKeysDown.contains(key);
    }
}

std::unique_ptr<IKeyHook> THeadlessWindowSystem::InstallKeyHook(TKeyHookHandler handler)
{
    return fHooks.Install(std::move(handler));
}

bool THeadlessWindowSystem::HookSwallows(TVirtualKey key, bool down)
{
    // A capturing pop-up takes keys past the hooks. With no focus and no such pop-up both sides
    // are NoWindow, and the hooks are still asked.
    if (KeyWindow() != fFocus)
        return false;
    // Stays true when a hook throws and `OnException` is set, so that key goes no further.
    bool swallowed = true;
    Guarded(
        [&] { swallowed = fHooks.Swallows(key, down, [&](TWindowHandle target) { return target == Foreground; }); });
    return swallowed;
}

void THeadlessWindowSystem::KeyDown(TVirtualKey key, std::string_view text)
{
    fKeysDown.insert(key);
    fShift.SetModifier(key, true);
    if (!HookSwallows(key, true)) {
        const TWindowHandle window = KeyWindow();
        // Stays true when there is no window or its handler throws, so no text follows. Text goes
        // to the window that got the key, even if that has moved the focus.
        bool used = true;
        Notify(window, [&](IWindowListener& listener) { used = listener.OnKeyDown({key, fShift}); });
        if (!used && !text.empty())
            Notify(window, [&](IWindowListener& listener) { listener.OnText(text); });
    }
    Pump();
}

void THeadlessWindowSystem::KeyUp(TVirtualKey key)
{
    fKeysDown.erase(key);
    fShift.SetModifier(key, false);
    if (!HookSwallows(key, false))
        Notify(KeyWindow(), [&](IWindowListener& listener) { listener.OnKeyUp({key, fShift}); });
    Pump();
}

void THeadlessWindowSystem::PressKey(TVirtualKey key, TShiftState modifiers)
{
    const TShiftState before = fShift;
    // Adds to what is held: Ctrl from before and Shift given here make both. The earlier state
    // returns at the end, even when the key is itself a modifier.
    HoldModifiers({before.Shift || modifiers.Shift, before.Ctrl || modifiers.Ctrl, before.Alt || modifiers.Alt});
    KeyDown(key, key == vkSpace ? " " : "");
    KeyUp(key);
    HoldModifiers(before);
}

void THeadlessWindowSystem::Type(std::string_view text)
{
    // By code point, not by byte. Shift is left alone: 'a' and 'A' press the same key and differ
    // in their text.
    for (const char32_t character : DecodeUtf8(text)) {
        KeyDown(KeyThatTypes(character), EncodeUtf8({&character, 1}));
        KeyUp(KeyThatTypes(character));
    }
}

} // namespace kestu::platform
