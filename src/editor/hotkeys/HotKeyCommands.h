#pragma once

#include "editor/Region.h"
#include "editor/hotkeys/HotkeySupport.h"

namespace kestu::editor {

/// Runs the editor's commands for keys, however they arrive: from the host, from the hook or at the window itself.
class THotKeyCommands : public TRegion {
public:
    explicit THotKeyCommands(TEditorWindow& window);

    /// Finds this host in the configuration, and installs the hook if it needs one. The window must be open.
    void Start();
    void Refresh() override;
    void OptionsChanged() override;

    /// For a key that the host forwards, with the text that it types. Answers whether it was used.
    bool HostKeyDown(const platform::TKeyEvent& key, std::string_view text);

    /// Writes what is known of the host's windows and the hook into the options, for their dialog to show.
    void RecordDiagnostics() const;

private:
    // HotKeyPressed.cpp.

    void HotKeyPressed(THotKeyFunction functionID);
    void MovePadSelection(void (*move)(instrument::TMasterEffect&));
    void UseBrowserFiles(bool replace);
    void DeleteSelection();
    void PressLayerKey(THotKeyFunction functionID);
    bool MoveInBrowser(THotKeyFunction functionID);

    std::optional<THotkeySupport> fHotKeySupport;
};

} // namespace kestu::editor
