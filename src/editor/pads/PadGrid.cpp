#include "editor/pads/PadGrid.h"

namespace kestu::editor {

TPadGrid::TPadGrid(TEditorWindow& window) : TRegion(window) {}

} // namespace kestu::editor
