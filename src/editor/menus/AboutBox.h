#pragma once

#include "forms/Form.h"

namespace kestu::editor {

/// Shows the version, the platform and the credits, and returns when the user has closed the box.
void ShowAboutBox(forms::TForm& owner);

} // namespace kestu::editor
