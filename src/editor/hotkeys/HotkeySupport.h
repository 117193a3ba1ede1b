#pragma once

#include "editor/hotkeys/HotKeys.h"
#include "editor/hotkeys/KeyboardHook.h"
#include "editor/hotkeys/KeyboardHookConfig.h"
#include "forms/Form.h"

namespace kestu::editor {

/// The ways by which a key reaches the editor.
enum TKeySource { ksWindow, ksHook, ksHost };

/// Turns the keys of one open form into commands, and hooks the keyboard in hosts that need it.
class THotkeySupport {
public:
    THotkeySupport(forms::TForm& topLevelForm, const std::string& hostName, int hostVersion,
                   const std::string& configFileName);

    /// Answers whether the key was handled. A press that arrives by two ways runs its command once.
    bool DoProcessKeyDown(const platform::TKeyEvent& key, TKeySource source);
    /// For a key that the host forwards: runs its command, or hands it and its text to the dialog or menu that is open.
    bool HostKeyDown(const platform::TKeyEvent& key, std::string_view text);
    /// False while a dialog or a menu has the keys.
    bool IsHotKeyInputAllowed() const;

    /// Takes the hook over from other editors while this one's host window is in front.
    void RefreshKeyHookTarget();
    /// Puts the hook's target so many parents above the form, whatever the configuration says.
    void SetConfigOverride(bool isActive, int hookLevel);

    const std::string& HotkeyConfigID() const { return fConfig.ConfigID; }
    bool HotkeyHandleFound() const { return fConfig.Handle != platform::NoWindow; }

    /// While this is false, only keys that the host forwards count.
    bool IsKeyboardHookEnabled = true;
    /// Runs as an event of the form.
    std::function<void(THotKeyFunction functionID)> OnHotKeyPressed;

private:
    struct TPress {
        platform::TVirtualKey Key;
        TKeySource Source;
        std::int64_t HandledAt;
    };

    bool IsEchoOfLastPress(platform::TVirtualKey key, TKeySource source) const;
    platform::TWindowHandle HookTarget() const;

    forms::TForm& fForm;
    const TKeyHookTarget fConfig;
    std::optional<int> fOverrideHookLevel;
    std::optional<TPress> fLastPress;
    std::optional<TKeyboardHook> fKeyboardHook;
};

} // namespace kestu::editor
