#pragma once

#include "editor/Region.h"

namespace kestu::editor {

/// The buttons of the top bar, and every pop-up menu but the browser's. A menu is built as it opens, at the mouse.
class TMenus : public TRegion {
public:
    explicit TMenus(TEditorWindow& window);

    void ShowPadPopUpMenu();
    void ShowSelectOutputMenu();
    void ShowSelectCutGroupMenu();
    void ShowSelectCutByGroupMenu();
    void ShowFilterTypeMenu();
    void ShowAmpEnvTypeMenu();
    void ShowModeSelectMenu();
    void ShowVelocityRangeOptions();
    void ShowMissingSamplesWarningMenu();

    /// The menu of one layer of the selected pad, and the one of the layer row's free area.
    void ShowSampleListMenu(int layer);
    void ShowSmallSampleListMenu();

    /// Offers MIDI learn for a kind of setting, which becomes the learn manager's last parameter.
    void ShowKnobMenu(instrument::TParName par, bool offerSetAllLayers);

    /// Asks for a new name for the selected pads.
    void RenamePads();
};

} // namespace kestu::editor
