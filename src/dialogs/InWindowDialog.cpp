/*
 * Fills in a dialog's description and shows it over the given form, and tells whether the focus
 * lies within such a dialog.
 */
#include "dialogs/InWindowDialog.h"

#include "dialogs/InputDialog.h"
#include "dialogs/MessageDialog.h"

namespace kestu::dialogs {

void ShowInWindowMessage(forms::TForm& topLevelForm, const std::string& text)
{
    // This object ends with the call, while the form made from it stays open with its own copy of
    // the text.
    TMessageDialog dialog;
    dialog.Text = text;
    dialog.ShowInWindow_WithAutoFree(topLevelForm, true, true);
}

void ShowInWindowInputBox(forms::TForm& topLevelForm, const std::string& inputText, const std::string& inputLabel,
                          const std::string& defaultValue, TDialogResultCallback resultHandler)
{
    TInputDialog dialog;
    dialog.InputText = inputText;
    dialog.InputLabel = inputLabel;
    dialog.DefaultValue = defaultValue;
    dialog.DialogResultHandler = std::move(resultHandler);
    dialog.ShowInWindow_WithAutoFree(topLevelForm, true, true);
}

bool IsInWindowDialogFocused(const forms::TForm& topLevelForm)
{
    // Climbs from the focused control through its parents, so a field or button inside a dialog
    // counts; with nothing focused the answer is false.
    for (const forms::TControl* control = topLevelForm.ActiveControl(); control; control = control->Parent())
        if (dynamic_cast<const TPluginDialogForm*>(control))
            return true;
    return false;
}

} // namespace kestu::dialogs
