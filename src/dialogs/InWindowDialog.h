#pragma once

#include "forms/Form.h"

// Dialogs that lie inside the editor, over a shadow that keeps the mouse from it. The calls return at once; several
// dialogs may be open, and they go with the form. A click on the shadow cancels.
namespace kestu::dialogs {

using TDialogResultCallback = std::function<void(const std::string& text)>;

void ShowInWindowMessage(forms::TForm& topLevelForm, const std::string& text);

/// Asks `inputText` above a field captioned `inputLabel`. The handler is called only for "OK".
void ShowInWindowInputBox(forms::TForm& topLevelForm, const std::string& inputText, const std::string& inputLabel,
                          const std::string& defaultValue, TDialogResultCallback resultHandler);

/// Whether the keys belong to one of these dialogs, so that hot keys must rest.
bool IsInWindowDialogFocused(const forms::TForm& topLevelForm);

} // namespace kestu::dialogs
