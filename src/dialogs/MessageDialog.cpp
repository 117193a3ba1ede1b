/*
 * Adds a centred "OK" button to the dialog's text and closes the form once it is accepted.
 */
#include "dialogs/MessageDialog.h"

namespace kestu::dialogs {

using namespace compositing;

TMessageDialogForm::TMessageDialogForm(std::string dialogText) : TPluginDialogForm(std::move(dialogText))
{
    TJuxDiv& buttons = AddRow(ButtonHeight);
    auto& ok = buttons.AddAt<forms::TButton>(0, 0, ButtonWidth, ButtonHeight, "OK");
    ok.Default = true;
    ok.OnClick = [this] { Accept(); };
    buttons.OnResize = [&ok] { TJuxLayoutWizard(ok).AlignWithinParent(AlignCenter, AlignNear); };
    TabOrderControlList = {&ok};
}

void TMessageDialogForm::Accept()
{
    // A handler of `OnOkButton` may destroy the form; `CloseDialog` must then not be called on it.
    const forms::TLifeToken alive = Token();
    forms::Fire(OnOkButton);
    if (alive)
        CloseDialog();
}

} // namespace kestu::dialogs
