/*
 * Shows lines of text in a modal window whose memo fills the space above a button.
 */
#include "dialogs/MemoDialog.h"

namespace kestu::dialogs {

using namespace forms;

namespace {
// The bottom margin leaves room for the button: 29 high and 4 from the edge, it takes 33 of the
// 38, so 5 stay free below the memo.
constexpr TMargins MemoMargins{.Left = 3, .Top = 3, .Right = 3, .Bottom = 38};
}

TMemoDialogForm::TMemoDialogForm()
{
    SetCaption("Memo");
    Resizable = true;
    MemoText.SetMargins(MemoMargins);
    MemoText.SetAlign(alClient);
    OkButton.Default = OkButton.Cancel = true;
    SetSize(547, 357);
}

void TMemoDialogForm::Resized()
{
    constexpr int ButtonWidth = 101;
    constexpr int ButtonHeight = 29;
    constexpr int BelowButton = 4;
    // Repeated at a change of size, which keeps the button in the bottom right corner.
    OkButton.SetBounds(Width() - MemoMargins.Right - ButtonWidth, Height() - BelowButton - ButtonHeight, ButtonWidth,
                       ButtonHeight);
    TForm::Resized();
}

void ShowMemoDialog(std::string title, std::vector<std::string> lines)
{
    TMemoDialogForm form;
    form.SetCaption(std::move(title));
    form.MemoText.SetLines(std::move(lines));
    form.ShowModal();
}

} // namespace kestu::dialogs
