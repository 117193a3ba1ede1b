#include "editor/hotkeys/HotkeySupport.h"

#include "dialogs/PluginDialogForm.h"
#include "shared/ScopeGuard.h"

namespace kestu::editor {

using namespace platform;

THotkeySupport::THotkeySupport(forms::TForm& topLevelForm, const std::string& hostName, int hostVersion,
                               const std::string& configFileName)
    : fForm(topLevelForm),
      fConfig(TKeyboardHookConfig::FindKeyHookTarget(hostName, hostVersion, fForm.Handle(), configFileName))
{
    if (fConfig.UseKeyHook)
        fKeyboardHook.emplace(fConfig.Handle, [this](TVirtualKey key) {
            return DoProcessKeyDown({key, WindowSystem().ShiftState()}, ksHook);
        });
}

bool THotkeySupport::DoProcessKeyDown(const TKeyEvent& key, TKeySource source)
{
    if (!IsHotKeyInputAllowed() || !(IsKeyboardHookEnabled || source == ksHost))
        return false;
    // Alt is held for swapping pads, and must not open the host's menu bar.
    if (key.Key == vkMenu)
        return true;
    const std::optional<THotKeyFunction> functionID = FindHotKey(key);
    if (!functionID)
        return false;
    if (!IsEchoOfLastPress(*functionID, source))
        fForm.RunHandler([&] {
            const shared::TScopeGuard note([&] { fLastPress = TPress{*functionID, source, WindowSystem().Now()}; });
            forms::Fire(OnHotKeyPressed, *functionID);
        });
    return true;
}

// Some hosts forward a key and then let it go on to the window as well.
bool THotkeySupport::IsEchoOfLastPress(THotKeyFunction functionID, TKeySource source) const
{
    constexpr int LongestEchoDelay = 50;
    return fLastPress && fLastPress->FunctionID == functionID && fLastPress->Source != source &&
           WindowSystem().Now() - fLastPress->HandledAt < LongestEchoDelay;
}

bool THotkeySupport::IsHotKeyInputAllowed() const
{
    for (const forms::TControl* control = fForm.ActiveControl(); control; control = control->Parent())
        if (dynamic_cast<const dialogs::TPluginDialogForm*>(control))
            return false;
    return fForm.IsOpen() && !fForm.Menu() && !forms::TForm::TopModal();
}

void THotkeySupport::RefreshKeyHookTarget()
{
    if (fKeyboardHook && IsKeyboardHookEnabled && IsWithinWindow(WindowSystem().ForegroundWindow(), HookTarget()))
        fKeyboardHook->UpdateValues(HookTarget());
}

void THotkeySupport::SetConfigOverride(bool isActive, int hookLevel)
{
    fOverrideHookLevel = isActive ? std::optional(hookLevel) : std::nullopt;
    RefreshKeyHookTarget();
}

TWindowHandle THotkeySupport::HookTarget() const
{
    return fOverrideHookLevel ? AncestorOf(fForm.Handle(), *fOverrideHookLevel) : fConfig.Handle;
}

} // namespace kestu::editor
