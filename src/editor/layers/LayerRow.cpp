#include "editor/layers/LayerRow.h"

namespace kestu::editor {

TLayerRow::TLayerRow(TEditorWindow& window) : TRegion(window) {}

void TLayerRow::UpdateSampleList() {}

int TLayerRow::LayerOf(const forms::TControl&) const
{
    return -1;
}

void TLayerRow::ShowFloatingInfo(const std::string&) {}

void TLayerRow::ReplaceLayersFromDrop(const std::vector<std::string>&) {}

} // namespace kestu::editor
