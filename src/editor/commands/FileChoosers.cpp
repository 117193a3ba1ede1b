#include "editor/commands/FileChoosers.h"

namespace kestu::editor {

std::string ChooseFileToOpen(TEditorWindow&, TFileKind, const std::string&)
{
    return {};
}

std::string ChooseFileToSave(TEditorWindow&, TFileKind, const std::string&, const std::string&)
{
    return {};
}

} // namespace kestu::editor
