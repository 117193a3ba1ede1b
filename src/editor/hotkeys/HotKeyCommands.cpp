#include "editor/hotkeys/HotKeyCommands.h"

namespace kestu::editor {

THotKeyCommands::THotKeyCommands(TEditorWindow& window) : TRegion(window) {}

void THotKeyCommands::Start() {}

bool THotKeyCommands::HostKeyDown(const platform::TKeyEvent&, std::string_view)
{
    return {};
}

void THotKeyCommands::RecordDiagnostics() const {}

} // namespace kestu::editor
