#include "dialogs/PluginDialog.h"

namespace kestu::dialogs {

TPluginDialogForm& TPluginDialog::ShowInWindow_WithAutoFree(forms::TForm& topLevelForm, bool showModalShadow,
                                                            bool allowModalCancel) const
{
    TPluginDialogForm& form = topLevelForm.Adopt(CreateDialogForm());
    if (UseCustomSize)
        form.CustomSize = {DialogWidth, DialogHeight};
    if (UseCustomPosition)
        form.CustomPosition = {DialogLeft, DialogTop};
    form.Arrange();

    if (showModalShadow) {
        auto& shadow = topLevelForm.Add<TModalShadow>();
        form.ModalShadow = &shadow;
        if (allowModalCancel)
            // The shadow belongs to the editor, so it may outlive the dialog when that goes some other way.
            shadow.OnShadowClicked = [dialog = forms::TWeak<TPluginDialogForm>(&form)] {
                if (dialog)
                    dialog->CloseDialog();
            };
        shadow.ShowShadow();
    }
    form.BringToFront();
    form.FocusFirstControl();
    return form;
}

} // namespace kestu::dialogs
