#pragma once

#include "controls/VstKestuPad.h"
#include "editor/Region.h"
#include "editor/pads/PadMouse.h"

namespace kestu::editor {

/// The sixteen pads: playing, selecting, copying and swapping them, and what may be dropped on them.
/// A control's Tag is the engine's pad that it shows.
class TPadGrid : public TRegion {
public:
    explicit TPadGrid(TEditorWindow& window);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;
    void OptionsChanged() override;

private:
    controls::TVstKestuPad& AddPad(int place);
    /// Gives each control its pad: by rows from the top, or from the bottom when the options invert the grid.
    void BuildDrumPadList();

    TPadMouse fMouse;
    /// By rows from the top left.
    std::vector<controls::TVstKestuPad*> fControls;
    bool fHasSkin = false;
};

} // namespace kestu::editor
