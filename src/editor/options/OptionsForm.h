#pragma once

#include "editor/EditorWindow.h"
#include "shared/KestuOptions.h"

namespace kestu::editor {

/// Runs the options dialog, and then tells every open editor that the options may have changed.
void ShowOptionsForm(TEditorWindow& owner, shared::TOptionsPage page);

} // namespace kestu::editor
