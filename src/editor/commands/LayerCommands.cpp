#include "editor/commands/LayerCommands.h"

namespace kestu::editor {

void ReplaceOrAddSample(instrument::TMasterEffect&, int, int, const std::string&) {}

void ReplaceLayersFromFiles(instrument::TMasterEffect&, const std::vector<std::string>&) {}

void AddLayersFromFiles(instrument::TMasterEffect&, const std::vector<std::string>&) {}

void ImportCellFiles(instrument::TMasterEffect&, const std::vector<std::string>&) {}

void CopySelectedLayers(instrument::TMasterEffect&, int, int) {}

void MoveSelectedLayers(instrument::TMasterEffect&, int, int) {}

std::string GetLayerFileForDrag(instrument::TMasterEffect&, int, int)
{
    return {};
}

} // namespace kestu::editor
