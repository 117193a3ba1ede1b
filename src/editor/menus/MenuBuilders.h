#pragma once

#include "editor/menus/KitFolders.h"
#include "forms/Menu.h"
#include "instrument/ParName.h"

/// Each builds a menu that shows the engine's present state. Its commands must not outlive the window.
namespace kestu::editor {

class TEditorWindow;

// MainMenu.cpp.
forms::TMenu MainMenu(TEditorWindow& window);

// KitMenus.cpp.
forms::TMenu DrumKitMenu(TEditorWindow& window, const std::vector<TKitFolder>& kitFolders);
forms::TMenu AltDrumKitMenu(TEditorWindow& window);
forms::TMenu MissingSamplesWarningMenu(TEditorWindow& window);

// OptionsMenus.cpp.
forms::TMenu OptionsMenu(TEditorWindow& window);
forms::TMenu DebugMenu(TEditorWindow& window);

// PadMenus.cpp.
forms::TMenu PadPopUpMenu(TEditorWindow& window);
forms::TMenu SelectOutputMenu(TEditorWindow& window);
forms::TMenu SelectCutGroupMenu(TEditorWindow& window);
forms::TMenu SelectCutByGroupMenu(TEditorWindow& window);

// LayerMenus.cpp.
forms::TMenu SampleListMenu(TEditorWindow& window, int layer);
forms::TMenu SmallSampleListMenu(TEditorWindow& window);
forms::TMenu KnobMenu(TEditorWindow& window, instrument::TParName par, bool offerSetAllLayers);

// SoundMenus.cpp.
forms::TMenu ModeSelectMenu(TEditorWindow& window);
forms::TMenu FilterTypeMenu(TEditorWindow& window);
forms::TMenu AmpEnvTypeMenu(TEditorWindow& window);
forms::TMenu VelocityRangeOptions(TEditorWindow& window);

} // namespace kestu::editor
