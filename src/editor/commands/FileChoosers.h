#pragma once

#include "editor/EditorWindow.h"
#include "shared/KestuOptions.h"

namespace kestu::editor {

/// What a file dialog is for, which decides its filter, its default extension and where it starts.
enum TFileKind { fkKit, fkKitInProject, fkAudio, fkProgram, fkTriggerMap, fkCell, fkSfz };

/// Both answer an empty path when the user cancels or the window has closed meanwhile. `initialDir` counts only when
/// it exists. The dialogs that save a kit choose their own folder and name.
std::string ChooseFileToOpen(TEditorWindow& window, TFileKind kind, const std::string& initialDir = {});
std::string ChooseFileToSave(TEditorWindow& window, TFileKind kind, const std::string& initialDir = {},
                             const std::string& fileName = {});

/// A folder under its own name, for one of the options' lists. The path is empty when the user cancels.
shared::TTextInfo ChooseFolderEntry();

} // namespace kestu::editor
