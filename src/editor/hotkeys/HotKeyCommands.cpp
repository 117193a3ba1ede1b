#include "editor/hotkeys/HotKeyCommands.h"

#include "editor/EditorWindow.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using namespace platform;
using shared::GetGlobals;

THotKeyCommands::THotKeyCommands(TEditorWindow& window) : TRegion(window) {}

void THotKeyCommands::Start()
{
    const shared::TKestuGlobals& globals = GetGlobals();
    fHotKeySupport.emplace(Window, globals.HostProperties.HostName.Get(), globals.HostProperties.HostVersion,
                           JoinPath(globals.Directories.KestuDataDir, "HotkeyConfig.xml"));
    fHotKeySupport->OnHotKeyPressed = [this](THotKeyFunction functionID) { HotKeyPressed(functionID); };
    // Before any dialog inside the window, so that a press that arrives twice does not reach that either.
    Window.KeyPreview = true;
    Window.OnKeyDown = [this](const TKeyEvent& key) { return fHotKeySupport->DoProcessKeyDown(key, ksWindow); };
    OptionsChanged();
}

void THotKeyCommands::Refresh()
{
    if (fHotKeySupport)
        fHotKeySupport->RefreshKeyHookTarget();
}

void THotKeyCommands::OptionsChanged()
{
    if (!fHotKeySupport)
        return;
    fHotKeySupport->IsKeyboardHookEnabled = GetGlobals().Options.HotKeysEnabled;
    fHotKeySupport->SetConfigOverride(shared::TKestuOptions::HotkeyConfigOverride,
                                      shared::TKestuOptions::OverrideHookLevel);
}

bool THotKeyCommands::HostKeyDown(const TKeyEvent& key, std::string_view text)
{
    return fHotKeySupport && fHotKeySupport->HostKeyDown(key, text);
}

void THotKeyCommands::RecordDiagnostics() const
{
    const auto className = [this](int level) { return GetWindowClassName(AncestorOf(Window.Handle(), level)); };
    const auto caption = [this](int level) { return GetWindowCaption(AncestorOf(Window.Handle(), level)); };
    GetGlobals().Options.Diagnostics = shared::THotkeyDiagnostics{
        .HostName = GetGlobals().HostProperties.HostName.Get(),
        .HostVersion = GetGlobals().HostProperties.HostVersion,
        .WindowClass1 = className(1),
        .WindowClass2 = className(2),
        .WindowClass3 = className(3),
        .WindowText1 = caption(1),
        .WindowText2 = caption(2),
        .WindowText3 = caption(3),
        .HotkeyConfigID = fHotKeySupport ? fHotKeySupport->HotkeyConfigID() : std::string(),
        .HotkeyHandleFound = fHotKeySupport && fHotKeySupport->HotkeyHandleFound(),
    };
}

} // namespace kestu::editor
