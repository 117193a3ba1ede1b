/*
 * Builds the input form from a row of buttons and a row with the label and the field, and hands
 * the entered text to a callback. `TInputDialog` makes the form and passes its handler on; the
 * form then closes itself on either button.
 */
#include "dialogs/InputDialog.h"

#include "forms/Theme.h"

namespace kestu::dialogs {

using namespace compositing;
using namespace forms;

TInputDialogForm::TInputDialogForm(std::string inputText, std::string inputLabel, std::string_view defaultValue)
    : TPluginDialogForm(std::move(inputText))
{
    constexpr int FieldHeight = 20;
    constexpr int LabelGap = 4;

    TJuxDiv& buttons = AddRow(ButtonHeight);
    auto& ok = buttons.AddAt<TButton>(0, 0, ButtonWidth, ButtonHeight, "OK");
    auto& cancel = buttons.AddAt<TButton>(0, 0, ButtonWidth, ButtonHeight, "Cancel");
    ok.Default = true;
    ok.OnClick = [this] { Accept(); };
    cancel.OnClick = [this] { Cancel(); };
    // "Cancel" is placed first, because "OK" takes its position from it, a `Gap` to the left.
    buttons.OnResize = [&ok, &cancel] {
        TJuxLayoutWizard(cancel).SnapToParentEdge(RightEdge);
        TJuxLayoutWizard(ok).Anchor(cancel).SnapToEdge(LeftEdge).Move(-Gap, 0);
    };

    TJuxDiv& inputArea = AddRow(FieldHeight);
    auto& label = inputArea.Add<TLabel>(std::move(inputLabel));
    label.SetFontColor(Theme::TextDim);
    label.SizeToCaption();
    label.SetMargins({.Right = LabelGap});
    // The label takes its caption's width on the left, and the field, aligned to the client area,
    // fills what remains.
    label.SetAlign(alLeft);
    fInputEditControl = &inputArea.Add<TEdit>(defaultValue);
    fInputEditControl->SetAlign(alClient);

    TabOrderControlList = {fInputEditControl, &ok, &cancel};
}

void TInputDialogForm::Accept()
{
    // The handler may destroy this form, for instance by closing the editor, so the token is
    // checked before the form is touched again.
    const TLifeToken alive = Token();
    Fire(OnDialogResult, std::string(fInputEditControl->Text()));
    if (alive)
        CloseDialog();
}

std::unique_ptr<TPluginDialogForm> TInputDialog::CreateDialogForm() const
{
    auto form = std::make_unique<TInputDialogForm>(InputText, InputLabel, DefaultValue);
    form->OnDialogResult = DialogResultHandler;
    return form;
}

} // namespace kestu::dialogs
