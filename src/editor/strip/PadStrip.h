#pragma once

#include "editor/Region.h"

namespace kestu::editor {

/// The selected pad's switches under the grid: mute, solo, its effect, its choke groups and its output.
class TPadStrip : public TRegion {
public:
    explicit TPadStrip(TEditorWindow& window);
};

} // namespace kestu::editor
