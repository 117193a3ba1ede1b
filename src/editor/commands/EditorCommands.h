#pragma once

#include "editor/EditorWindow.h"

namespace kestu::editor {

// Commands that menus, keys and drops share, and that speak to the user or refresh the window.

/// Whether the file is audio that can be loaded. When it is not, the user is told why.
bool CheckSample(TEditorWindow& window, const std::string& fileName);

/// Checks the file first.
void LoadSampleToPad(TEditorWindow& window, int padIndex, const std::string& fileName);
void ImportCellFile(TEditorWindow& window, int padIndex, const std::string& fileName);

/// These three work on the selected pad. Files on the system's clipboard win over the engine's clipboards.
void CutSelectedPad(TEditorWindow& window);
void CopySelectedPad(TEditorWindow& window);
/// With `layersToo`, a layer is pasted when one was copied last.
void PasteIntoSelectedPad(TEditorWindow& window, bool layersToo);

/// With exactly one pad selected, its current layer takes the neighbouring file of its folder.
void LoadNextSample(TEditorWindow& window);
void LoadPreviousSample(TEditorWindow& window);

/// Shows a file in its folder, or opens a folder, in the file manager. A failure is told as "Error: " and its reason.
void ShowInFileManager(TEditorWindow& window, const std::string& path);

} // namespace kestu::editor
