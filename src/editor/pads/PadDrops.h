#pragma once

#include "editor/EditorWindow.h"

namespace kestu::editor {

/// Files from the browser or from another program. A kit is loaded whole. Samples and cells go to the pad, or one to
/// each selected pad when there are several of both.
void DropFilesOnPad(TEditorWindow& window, int padIndex, const std::vector<std::string>& files);

} // namespace kestu::editor
