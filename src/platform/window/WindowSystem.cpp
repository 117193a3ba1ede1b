/*
 * Routes the free functions to the window system in use, which can be replaced, and keeps
 * exceptions of event handlers from escaping.
 */
#include "platform/window/WindowSystem.h"

#include "platform/system/Environment.h"
#include "platform/system/Text.h"

#include <utility>

namespace kestu::platform {
namespace {

constexpr std::size_t MaxWindowTextLength = 99;

// Not owned: whoever sets it must keep the object alive until it is replaced again.
IWindowSystem* replacementSystem = nullptr;

std::string CutWindowText(std::string_view text)
{
    // The limit counts units of the decoded text, not UTF-8 bytes.
    return EncodeUtf8(DecodeUtf8(text).substr(0, MaxWindowTextLength));
}

} // namespace

void IWindowSystem::CallGuarded(const std::function<void()>& call) const noexcept
{
    // The inner block hands the exception to `OnException`. The outer one catches it when there is
    // no such handler, and also whatever the handler itself throws, which would otherwise end the
    // program because of `noexcept`.
    try {
        try {
            call();
        } catch (...) {
            if (!OnException)
                throw;
            OnException(std::current_exception());
        }
    } catch (const std::exception& error) {
        DebugOutput(error.what());
    } catch (...) {
        DebugOutput("Unknown exception in a window event.");
    }
}

IWindowSystem& WindowSystem()
{
    return replacementSystem ? *replacementSystem : NativeWindowSystem();
}

IWindowSystem* ReplaceWindowSystem(IWindowSystem* replacement)
{
    return std::exchange(replacementSystem, replacement);
}

std::string GetWindowCaption(TWindowHandle window)
{
    return CutWindowText(WindowSystem().CaptionOf(window));
}

std::string GetWindowClassName(TWindowHandle window)
{
    return CutWindowText(WindowSystem().ClassNameOf(window));
}

TWindowHandle AncestorOf(TWindowHandle window, int steps)
{
    // With zero or fewer steps the window itself is the answer.
    for (; steps > 0 && window != NoWindow; --steps)
        window = WindowSystem().ParentOf(window);
    return window;
}

bool IsWithinWindow(TWindowHandle window, TWindowHandle ancestor)
{
    // Climbs until it meets the ancestor or runs out of parents, so `NoWindow` as either argument
    // answers false.
    while (window != NoWindow && window != ancestor)
        window = WindowSystem().ParentOf(window);
    return window != NoWindow;
}

bool IsKeyDown(TVirtualKey key)
{
    return WindowSystem().IsKeyDown(key);
}

std::vector<std::string> GetFilesFromClipboard()
{
    return WindowSystem().ClipboardFiles();
}

} // namespace kestu::platform
