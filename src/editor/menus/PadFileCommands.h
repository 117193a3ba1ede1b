#pragma once

#include "instrument/MasterEffect.h"

/// The pad menu's commands that ask for a file.
namespace kestu::editor {

class TEditorWindow;

using TRenderToFile = void (instrument::TMasterEffect::*)(int padIndex, const std::string& fileName);

/// One selected pad goes to the chosen file. Several go to numbered files of that name that do not exist yet.
void RenderPadsToFiles(TEditorWindow& window, TRenderToFile render);

/// These three work on the selected pad.
void ChooseAndImportCell(TEditorWindow& window);
/// Refuses a pad that holds a sample without a file.
void ChooseAndExportCell(TEditorWindow& window);
void ChooseAndExportCellWithSamples(TEditorWindow& window);

} // namespace kestu::editor
