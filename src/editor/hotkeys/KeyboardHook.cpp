#include "editor/hotkeys/KeyboardHook.h"

#include "forms/Lifetime.h"

namespace kestu::editor {
namespace {

/// The last is the one that the hook serves.
std::vector<TKeyboardHook*>& HookUses()
{
    static std::vector<TKeyboardHook*> uses;
    return uses;
}

} // namespace

TKeyboardHook::TKeyboardHook(platform::TWindowHandle target, TProcessKey keyDown) : fKeyDown(std::move(keyDown))
{
    if (HookUses().empty())
        fHook = platform::WindowSystem().InstallKeyHook(HookProc);
    else
        fHook = HookUses().back()->fHook;
    UpdateValues(target);
}

TKeyboardHook::~TKeyboardHook()
{
    std::erase(HookUses(), this);
    if (fHook && !HookUses().empty())
        fHook->SetTarget(HookUses().back()->fTarget);
}

void TKeyboardHook::UpdateValues(platform::TWindowHandle target)
{
    if (!HookUses().empty() && HookUses().back() == this && fTarget == target)
        return;
    std::erase(HookUses(), this);
    HookUses().push_back(this);
    fTarget = target;
    if (fHook)
        fHook->SetTarget(target);
}

bool TKeyboardHook::HookProc(platform::TVirtualKey key, bool down)
{
    return down && !HookUses().empty() && forms::Fire(HookUses().back()->fKeyDown, key);
}

} // namespace kestu::editor
