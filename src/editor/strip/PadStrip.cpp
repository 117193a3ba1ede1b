#include "editor/strip/PadStrip.h"

namespace kestu::editor {

TPadStrip::TPadStrip(TEditorWindow& window) : TRegion(window) {}

} // namespace kestu::editor
