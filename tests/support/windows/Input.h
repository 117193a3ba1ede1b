#pragma once

#include "platform/window/WindowSystem.h"
#include "platform/windows/Win32.h"

/// The mouse and keyboard of the real desktop. Each action returns when its messages have been handled.
namespace kestu::test {

/// Runs the message loop until the condition holds; false when it still does not after a long while.
inline bool WaitUntil(const std::function<bool()>& condition)
{
    platform::IWindowSystem& system = platform::WindowSystem();
    const std::int64_t deadline = system.Now() + 30'000;
    bool holds = false;
    system.RunUntil([&] { return (holds = holds || condition()) || system.Now() > deadline; });
    return holds;
}

/// A timer's message comes only when no other waits.
inline void Settle()
{
    bool isSettled = false;
    const auto timer = platform::WindowSystem().StartTimer(std::chrono::milliseconds(20), [&] { isSettled = true; });
    platform::WindowSystem().RunUntil([&] { return isSettled; });
}

inline void MoveMouse(platform::TPoint pos)
{
    const auto scaled = [](int at, int metric) { return (at * 65536 + 32768) / GetSystemMetrics(metric); };
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, scaled(pos.X, SM_CXSCREEN), scaled(pos.Y, SM_CYSCREEN), 0, 0);
    Settle();
}

inline void Mouse(std::initializer_list<DWORD> actions, int wheel = 0)
{
    for (const DWORD action : actions)
        mouse_event(action, 0, 0, wheel, 0);
    Settle();
}

/// Presses the keys in order, then releases them.
inline void Chord(std::initializer_list<BYTE> keys)
{
    for (const DWORD flags : {0, KEYEVENTF_KEYUP})
        for (const BYTE key : keys)
            keybd_event(key, MapVirtualKeyW(key, MAPVK_VK_TO_VSC), flags, 0);
    Settle();
}

/// Drags files out of a window, in which the left button is held, to a place on the screen.
inline void DragFiles(platform::IWindow& source, const std::vector<std::string>& files, platform::TPoint to)
{
    int stepsLeft = 3;
    const auto user = platform::WindowSystem().StartTimer(std::chrono::milliseconds(30), [&] {
        if (--stepsLeft >= 0)
            SetCursorPos(to.X - stepsLeft, to.Y);
        else
            mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    });
    source.StartFileDrag(files);
}

} // namespace kestu::test
