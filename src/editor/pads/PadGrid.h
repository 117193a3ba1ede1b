#pragma once

#include "editor/Region.h"

namespace kestu::editor {

/// The sixteen pads: playing, selecting, copying and swapping them, and what may be dropped on them.
class TPadGrid : public TRegion {
public:
    explicit TPadGrid(TEditorWindow& window);
};

} // namespace kestu::editor
