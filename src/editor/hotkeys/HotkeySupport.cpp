#include "editor/hotkeys/HotkeySupport.h"

#include "dialogs/InWindowDialog.h"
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
    if (IsEchoOfLastPress(key.Key, source))
        return true;
    if (!IsHotKeyInputAllowed() || !(IsKeyboardHookEnabled || source == ksHost))
        return false;
    // Alt is held for swapping pads, and must not open the host's menu bar.
    if (key.Key == vkMenu)
        return true;
    const std::optional<THotKeyFunction> functionID = FindHotKey(key);
    if (!functionID)
        return false;
    fForm.RunHandler([&] {
        const shared::TScopeGuard note([&] { fLastPress = TPress{key.Key, source, WindowSystem().Now()}; });
        forms::Fire(OnHotKeyPressed, *functionID);
    });
    return true;
}

bool THotkeySupport::HostKeyDown(const TKeyEvent& key, std::string_view text)
{
    if (IsHotKeyInputAllowed() || IsEchoOfLastPress(key.Key, ksHost))
        return DoProcessKeyDown(key, ksHost);

    // On its way to the dialog the key passes the form, where it must not look like the echo of an earlier press.
    fLastPress.reset();
    const forms::TWeak<forms::TForm> form = forms::TForm::TopModal() ? forms::TForm::TopModal() : &fForm;
    const bool isUsed = form->SendKeyDown(key) || (form && !text.empty() && form->SendText(text));
    if (isUsed)
        fLastPress = TPress{key.Key, ksHost, WindowSystem().Now()};
    return isUsed;
}

// Some hosts forward a key and then let it go on to the window as well. The hook is always the first to see a press.
bool THotkeySupport::IsEchoOfLastPress(TVirtualKey key, TKeySource source) const
{
    constexpr int LongestEchoDelay = 50;
    return source != ksHook && fLastPress && fLastPress->Key == key && fLastPress->Source != source &&
           WindowSystem().Now() - fLastPress->HandledAt < LongestEchoDelay;
}

bool THotkeySupport::IsHotKeyInputAllowed() const
{
    return fForm.IsOpen() && !dialogs::IsInWindowDialogFocused(fForm) && !fForm.Menu() && !forms::TForm::TopModal();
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
