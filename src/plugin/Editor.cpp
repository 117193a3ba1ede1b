#include "plugin/Editor.h"

#include "dialogs/MissingFilePrompt.h"
#include "editor/EditorWindow.h"
#include "editor/browser/Browser.h"
#include "editor/hotkeys/HotKeyCommands.h"
#include "platform/system/Text.h"
#include "platform/vst/VstKeys.h"
#include "platform/window/WindowSystem.h"
#include "shared/KestuGlobals.h"

namespace kestu::plugin {

using namespace platform;
using instrument::TMasterEffect;

namespace {

constexpr int RepaintingIdleCalls = 5;

/// The Windows key of each of the host's keys, from TVstKey::None to TVstKey::Equals.
// clang-format off
constexpr TVirtualKey KeyOfVstKey[] = {
    vkNone, vkBack, vkTab, vkClear, vkReturn, vkPause, vkEscape, vkSpace, vkNext, vkEnd, vkHome,
    vkLeft, vkUp, vkRight, vkDown, vkPrior, vkNext, vkSelect, vkPrint, vkReturn, vkSnapshot, vkInsert, vkDelete, vkHelp,
    vkNumpad0, vkNumpad0 + 1, vkNumpad0 + 2, vkNumpad0 + 3, vkNumpad0 + 4,
    vkNumpad0 + 5, vkNumpad0 + 6, vkNumpad0 + 7, vkNumpad0 + 8, vkNumpad9,
    vkMultiply, vkAdd, vkSeparator, vkSubtract, vkDecimal, vkDivide,
    vkF1, vkF2, vkF3, vkF4, vkF5, vkF6, vkF7, vkF8, vkF9, vkF10, vkF11, vkF12,
    vkNumLock, vkScroll, vkShift, vkControl, vkMenu, vkNone,
};
// clang-format on
static_assert(std::size(KeyOfVstKey) == static_cast<std::size_t>(TVstKey::Equals) + 1);

/// Not every host reports the modifiers, and the keyboard may have moved on by the time that one forwards a key.
TShiftState ModifiersOf(const VstKeyCode& key)
{
    TShiftState held = WindowSystem().ShiftState();
    held.Shift |= (key.Modifiers & kmShift) != 0;
    held.Alt |= (key.Modifiers & kmAlt) != 0;
    held.Ctrl |= (key.Modifiers & (kmCommand | kmControl)) != 0;
    return held;
}

std::string TextOf(const VstKeyCode& key, const TShiftState& held)
{
    const std::int32_t character = key.VirtualKey == static_cast<int>(TVstKey::Space) ? ' ' : key.Character;
    if (character < ' ' || character == 0x7F || held.Ctrl != held.Alt)
        return {};
    const std::string text = EncodeUtf8(std::u32string(1, static_cast<char32_t>(character)));
    return held.Shift ? UpperCase(text) : text;
}

bool HostIsCubase()
{
    return shared::GetGlobals().HostProperties.HostName.Get() == "Cubase VST";
}

} // namespace

TVirtualKey VstKeyCodeToVirtualKey(const VstKeyCode& key)
{
    if (key.VirtualKey != 0)
        return key.VirtualKey < std::size(KeyOfVstKey) ? KeyOfVstKey[key.VirtualKey] : vkNone;
    const std::int32_t character = key.Character;
    if (character >= 'a' && character <= 'z')
        return static_cast<TVirtualKey>(character - 'a' + 'A');
    if (character == '[' || character == ']')
        return character == '[' ? vkLeftBracket : vkRightBracket;
    // The codes of these signs are those of the arrows, Delete and their neighbours: "." must not delete a pad.
    if ((character > ' ' && character < '0') || character < 0 || character > 0xFF)
        return vkNone;
    return static_cast<TVirtualKey>(character);
}

AEditor::AEditor(TMasterEffect& masterEffect) : fMasterEffect(masterEffect)
{
    // A project that is restored before any window has opened may have to ask for its samples.
    fMasterEffect.SetMissingFilePrompt(std::make_shared<dialogs::TMissingFilePrompt>());
}

AEditor::~AEditor() = default;

ERect& AEditor::GetRect()
{
    // Early versions of this host keep the size that they are told first.
    const bool needsLargest = HostIsCubase() && shared::GetGlobals().HostProperties.HostVersion < 8200;
    fRect.Right = static_cast<std::int16_t>(needsLargest ? TMasterEffect::MaxWindowWidth : fMasterEffect.WindowWidth());
    fRect.Bottom = static_cast<std::int16_t>(TMasterEffect::WindowHeight());
    return fRect;
}

bool AEditor::Open(void* parentWindow)
{
    if (fEditor && fEditor->IsOpen()) {
        ++fUseCount;
        return true;
    }
    // A host may have destroyed its frame, and our window with it, and never said so.
    CloseWindow();

    auto window = std::make_unique<editor::TEditorWindow>(fMasterEffect);
    if (!window->ShowInside(reinterpret_cast<TWindowHandle>(parentWindow)))
        return false;
    fEditor = std::move(window);
    fUseCount = 1;
    ForceGuiUpdates();
    // This host finishes its own frame only after the open.
    fIsInitGUIRequired = HostIsCubase();
    if (!fIsInitGUIRequired)
        InitGui();
    return true;
}

void AEditor::InitGui()
{
    editor::TEditorWindow& window = *fEditor;
    fMasterEffect.SetIsGuiVisible(true);
    window.RunHandler([&] {
        window.PostCreateSetup();
        window.Browser().AddRootNodes();
        if (fTreeState)
            window.Browser().LoadTreeState(*fTreeState);
        window.UpdateGUI();
        window.Repaint();
    });
}

void AEditor::Close()
{
    if (fUseCount > 0 && --fUseCount == 0)
        CloseWindow();
}

void AEditor::CloseWindow()
{
    std::unique_ptr<editor::TEditorWindow> window = std::move(fEditor);
    if (!window)
        return;
    fUseCount = 0;
    fMasterEffect.SetIsGuiVisible(false);
    if (!std::exchange(fIsInitGUIRequired, false))
        fTreeState = window->Browser().SaveTreeState();
    window->Close();
    forms::Dispose(std::move(window));
}

void AEditor::Idle()
{
    // Some hosts idle from inside their callback. The event that made the call must end before the next begins.
    if (!fEditor || forms::CurrentForm())
        return;
    if (std::exchange(fIsInitGUIRequired, false))
        InitGui();
    if (fEditor && fEditIdleCount < RepaintingIdleCalls) {
        ++fEditIdleCount;
        fEditor->RepaintGui();
    }
    WindowSystem().Pump();
}

bool AEditor::OnKeyDown(const VstKeyCode& key)
{
    if (!fEditor || !fEditor->IsOpen() || fIsInitGUIRequired)
        return false;
    editor::TEditorWindow& window = *fEditor;
    const TKeyEvent event{VstKeyCodeToVirtualKey(key), ModifiersOf(key)};
    bool used = false;
    const bool ran = window.RunHandler([&] { used = window.HotKeys().HostKeyDown(event, TextOf(key, event.Shift)); });
    return used || !ran;
}

} // namespace kestu::plugin
