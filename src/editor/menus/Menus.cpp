#include "editor/menus/Menus.h"

namespace kestu::editor {

TMenus::TMenus(TEditorWindow& window) : TRegion(window) {}

void TMenus::ShowPadPopUpMenu() {}

void TMenus::ShowSelectOutputMenu() {}

void TMenus::ShowSelectCutGroupMenu() {}

void TMenus::ShowSelectCutByGroupMenu() {}

void TMenus::ShowFilterTypeMenu() {}

void TMenus::ShowAmpEnvTypeMenu() {}

void TMenus::ShowModeSelectMenu() {}

void TMenus::ShowVelocityRangeOptions() {}

void TMenus::ShowMissingSamplesWarningMenu() {}

void TMenus::ShowSampleListMenu(int) {}

void TMenus::ShowSmallSampleListMenu() {}

void TMenus::ShowKnobMenu(instrument::TParName, bool) {}

void TMenus::RenamePads() {}

} // namespace kestu::editor
