#pragma once

#include "instrument/MasterEffect.h"
#include "platform/vst/AEffEditor.h"
#include "platform/window/Input.h"

#include <optional>

namespace kestu::editor {
class TEditorWindow;
}

namespace kestu::plugin {

/// `vkNone` when the host's key has no counterpart.
platform::TVirtualKey VstKeyCodeToVirtualKey(const platform::VstKeyCode& key);

/// What the host talks to when it shows the instance's window. Opens nest, and only the last close frees the window.
class AEditor final : public platform::AEffEditor {
public:
    explicit AEditor(instrument::TMasterEffect& masterEffect);
    ~AEditor() override;

    platform::ERect& GetRect() override;
    bool Open(void* parentWindow) override;
    void Close() override;
    void Idle() override;
    bool OnKeyDown(const platform::VstKeyCode& key) override;
    bool OnKeyUp(const platform::VstKeyCode&) override { return false; }

    /// Null while the editor is closed.
    editor::TEditorWindow* Window() const { return fEditor.get(); }
    /// Closes the window however often it was opened, as the instance goes.
    void CloseWindow();

    /// Has the next few idle calls repaint the window: some hosts paint over it after opening or resizing it.
    void ForceGuiUpdates() { fEditIdleCount = 0; }

private:
    void InitGui();

    instrument::TMasterEffect& fMasterEffect;
    std::unique_ptr<editor::TEditorWindow> fEditor;
    platform::ERect fRect{};
    int fUseCount = 0;
    int fEditIdleCount = 0;
    bool fIsInitGUIRequired = false;
    /// The browser's tree while there is no window.
    std::optional<platform::TBytes> fTreeState;
};

} // namespace kestu::plugin
