#include "editor/options/OptionsForm.h"

namespace kestu::editor {

void ShowOptionsForm(forms::TForm&, shared::TOptionsPage) {}

} // namespace kestu::editor
