#include "editor/commands/EditorCommands.h"

namespace kestu::editor {

void LoadSampleToPad(TEditorWindow&, int, const std::string&) {}

void ImportCellFile(TEditorWindow&, int, const std::string&) {}

void CutSelectedPad(TEditorWindow&) {}

void CopySelectedPad(TEditorWindow&) {}

void PasteIntoSelectedPad(TEditorWindow&, bool) {}

void LoadNextSample(TEditorWindow&) {}

void LoadPreviousSample(TEditorWindow&) {}

} // namespace kestu::editor
