/*
 * Drives a progress box that the running operation must refresh itself. Show places and resets the
 * box, Update writes the new state and reports whether the button was clicked, and Hide lets a
 * timer take the box away later.
 */
#include "dialogs/ProgressDialog.h"

#include "forms/Theme.h"

namespace kestu::dialogs {

using namespace forms;

TProgressDialogForm::TProgressDialogForm()
{
    Info.SetFontColor(Theme::TextDim);
    // The click only sets a flag, which stays set until Show opens the box again. The operation
    // has to look at it, through Update or ButtonClicked.
    Button.OnClick = [this] { ButtonClicked = true; };
    SetButtonVisible(true);
}

void TProgressDialogForm::SetButtonVisible(bool visible)
{
    Button.SetVisible(visible);
    SetSize(341, visible ? 128 : 89);
}

void TProgressDialogForm::Paint(TCanvas& canvas)
{
    Theme::DrawBox(canvas, ClientRect(), Theme::Face, Theme::BorderHot);
}

TProgressDialog::TProgressDialog(TForm& parentForm)
{
    fHideTimer.OnTimer = [this] { fForm.SetVisible(false); };
    fForm.SetVisible(false);
    fForm.SetParent(&parentForm);
    SetTitle("Dialog");
    SetDialogText("Text");
    SetButtonText("Button");
}

void TProgressDialog::SetDialogText(std::string text)
{
    fForm.Text.SetCaption(std::move(text));
    fForm.Text.Repaint();
}

void TProgressDialog::SetButtonText(std::string text)
{
    fForm.Button.SetCaption(std::move(text));
    fForm.Button.Repaint();
}

void TProgressDialog::Show()
{
    // Comes before the early return, so that a hide still pending from the last operation cannot
    // remove a box that is wanted again.
    fHideTimer.Stop();
    const TControl* parent = fForm.Parent();
    if (fForm.Visible() || !parent)
        return;
    // The box gets half of the spare width and a third of the spare height: at 341 by 128 in a
    // parent of 641 by 428, it lands at 150, 100.
    fForm.SetBoundsRect(
        fForm.ClientRect().Moved((parent->Width() - fForm.Width()) / 2, (parent->Height() - fForm.Height()) / 3));
    fForm.ButtonClicked = false;
    fForm.BringToFront();
    fForm.SetVisible(true);
    Update({}, 0);
}

void TProgressDialog::Hide(std::chrono::milliseconds delayTime)
{
    if (fForm.Visible())
        fHideTimer.StartOnce(delayTime);
}

bool TProgressDialog::Update(std::string info, int progress)
{
    fForm.Info.SetCaption(std::move(info));
    fForm.ProgressBar.SetPosition(progress);
    fForm.Repaint();
    return fForm.ButtonClicked;
}

} // namespace kestu::dialogs
