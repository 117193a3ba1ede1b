/*
 * Opens message and input boxes inside a plain 802 x 376 form and checks their geometry, painting,
 * input handling and lifetime. The form records presses in the fixture's log, and the input box
 * callback adds the reported name to the same log, so one list shows both what a dialog answered
 * and what leaked through to the form beneath. Expected sizes build on the measured font, not on
 * fixed text sizes. A form without child controls is the sign that a dialog and its shadow are
 * gone.
 */
#include "dialogs/InWindowDialog.h"
#include "dialogs/InputDialog.h"
#include "dialogs/MessageDialog.h"
#include "forms/FormFixture.h"
#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"

namespace kestu::dialogs {
namespace {

using namespace forms;
using namespace platform;
using namespace testing;

class InWindowDialogs : public test::TFormFixture {
protected:
    InWindowDialogs()
    {
        form.SetSize(802, 376);
        form.OnMouseDown = Logs("editor pressed");
    }

    void AskForName()
    {
        ShowInWindowInputBox(form, "Rename Pad", "Pad Name:", "Kick",
                             [&](const std::string& name) { log.push_back(name); });
    }
    TRect BoundsOfMessage(const std::string& text)
    {
        ShowInWindowMessage(form, text);
        // The bounds are copied out here because the click on OK closes the dialog and ends the
        // reference to it.
        const TRect bounds = driver.Find<TMessageDialogForm>().BoundsRect();
        driver.Click("OK");
        EXPECT_THAT(form.Controls(), IsEmpty());
        return bounds;
    }
    static TRect InDialog(const TControl& dialog, const TControl& control)
    {
        // Goes by way of screen coordinates, so the result is relative to the dialog even when the
        // control sits inside a nested panel.
        return control.ClientRect().Moved(dialog.ScreenToClient(control.ClientToScreen({})));
    }
    static std::string TextWiderThan(int width)
    {
        std::string text;
        while (MeasureText(Theme::Font(), text) <= width)
            text += "a word ";
        // The closing word keeps the text from ending in a space, and the spaces before it give
        // the wrapping places to break.
        return text + "end";
    }

    const int line = LineHeight(Theme::Font());
};

TEST_F(InWindowDialogs, AMessageIsSizedToItsTextAndCentred)
{
    // Left is (802 - 300) / 2 = 251. Top is two fifths of the free height, divided by 5 before
    // doubling, so the integer rounding matters.
    EXPECT_EQ(BoundsOfMessage("Done."), TRect::FromSize(251, (376 - line - 66) / 5 * 2, 300, line + 66));
    EXPECT_EQ(BoundsOfMessage("One\r\nTwo").Height(), 2 * line + 66);
    // 278 is the label width inside the smallest dialog, 300 - 22. One step wider and the dialog
    // has to grow with its text.
    const std::string medium = TextWiderThan(278);
    EXPECT_EQ(BoundsOfMessage(medium).Width(), MeasureText(Theme::Font(), medium) + 22);

    // Wider than the label, though perhaps not than the dialog: it takes a second line.
    const TRect wrapped = BoundsOfMessage(TextWiderThan(660));
    EXPECT_EQ(wrapped.Width(), 700);
    EXPECT_EQ(wrapped.Height(), 2 * line + 66);
}

TEST_F(InWindowDialogs, AMessageCentresItsButtonBelowTheText)
{
    ShowInWindowMessage(form, "Done.");
    auto& dialog = driver.Find<TMessageDialogForm>();
    // The button row is 300 - 2 x (3 + 8) = 278 wide and starts 11 in; the button takes its full height.
    EXPECT_EQ(InDialog(dialog, driver.Find("OK")), TRect::FromSize(11 + (278 - 97) / 2, dialog.Height() - 39, 97, 28));
}

TEST_F(InWindowDialogs, ALongMessageNeverOutgrowsTheEditor)
{
    const std::string text = TextWiderThan(30000);
    form.SetSize(576, 376);
    // Here the text would need more room than the form has, so the dialog fills the form exactly.
    EXPECT_EQ(BoundsOfMessage(text), form.ClientRect());
    form.SetSize(800, 600);
    // In a larger form the limit is 700 x 500, placed at (800 - 700) / 2 = 50 and (600 - 500) / 5
    // * 2 = 40.
    EXPECT_EQ(BoundsOfMessage(text), TRect::FromSize(50, 40, 700, 500));
}

TEST_F(InWindowDialogs, TheShadowHalvesTheEditorAndKeepsInputFromIt)
{
    form.SetColor(MakeColor(255, 5, 3));
    form.SetSize(576, 376);
    form.OnFileDrop = Logs("files");
    form.OnMouseWheelUp = Logs<bool>("wheel");
    ShowInWindowMessage(form, "Error loading sample. (kick.wav)");
    auto& dialog = driver.Find<TMessageDialogForm>();
    // Resizing while the message is open proves that the shadow grows to the new corner and that
    // the dialog is centred again, at 251 instead of (576 - 300) / 2 = 138.
    form.SetSize(802, 376);

    // Halves round to the even neighbour: 127.5 gives 128, 2.5 gives 2 and 1.5 gives 2.
    const TColor dimmed = MakeColor(128, 2, 2);
    EXPECT_EQ(driver.ColorAt(form, {801, 375}), dimmed);
    EXPECT_EQ(dialog.Left(), 251);
    // The outermost corner pixel belongs to the shadow; the border starts one pixel further in.
    EXPECT_EQ(driver.ColorAt(dialog, {0, 0}), dimmed);
    EXPECT_EQ(driver.ColorAt(dialog, {1, 1}), Theme::Border);
    EXPECT_EQ(driver.ColorAt(dialog, {6, 6}), Theme::Face);
    // Wheel and files are tried twice, through the desktop over the shadow and then directly on
    // the dialog, since either route could reach the form's handlers.
    driver.MoveTo(form, {5, 5});
    driver.Desktop.TurnWheel(1);
    driver.Desktop.DropFiles({"kick.wav"}, form.ClientToScreen({5, 5}));
    driver.Wheel(dialog, 1);
    driver.DropFiles(dialog, {"kick.wav"});

    // A press on the shadow dismisses the message but is not passed on, so the log stays empty
    // while the form gets its full colour back.
    driver.ClickAt(form, {5, 5});
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(driver.ColorAt(form, {401, 150}), form.Color());
}

TEST_F(InWindowDialogs, TheInputBoxReportsItsTextOnlyForOk)
{
    // Pairs a way of closing the box with what must be reported. From the field, Shift+Tab leads
    // to OK, whereas two Tabs and Space close the box without a report.
    const std::pair<TNotifyEvent, std::vector<std::string>> cases[] = {
        {[&] { driver.Key(vkReturn); }, {"Snäre 2"}},
        {[&] { driver.Click("OK"); }, {"Snäre 2"}},
        {[&] { driver.Key(vkTab, {.Shift = true}), driver.Key(vkSpace); }, {"Snäre 2"}},
        {[&] { driver.Key(vkTab), driver.Key(vkTab), driver.Key(vkSpace); }, {}},
        {[&] { driver.Key(vkEscape); }, {}},
        {[&] { driver.Click("Cancel"); }, {}},
        {[&] {
             driver.ClickAt(form, {5, 5});
         },
         {}},
    };
    for (const auto& [close, reported] : cases) {
        AskForName();
        // Typing replaces the initial "Kick", so the preset text must be selected when the box
        // opens.
        driver.Type("Snäre 2");
        close();
        EXPECT_EQ(TakeLog(), reported);
        EXPECT_THAT(form.Controls(), IsEmpty());
    }
}

TEST_F(InWindowDialogs, TheInputBoxLaysOutItsFieldAndButtons)
{
    AskForName();
    driver.SaveScreenshot("in-window-input");
    auto& dialog = driver.Find<TInputDialogForm>();
    const auto inDialog = [&](const TControl& control) { return InDialog(dialog, control); };

    EXPECT_EQ(dialog.Height(), line + 20 + 28 + 46);
    EXPECT_EQ(inDialog(driver.Find("Cancel")), TRect::FromSize(192, dialog.Height() - 39, 97, 28));
    // OK ends 8 pixels before Cancel, which runs from 192 to 289, the same right edge as the
    // field.
    EXPECT_EQ(inDialog(driver.Find("OK")).Right, 184);
    EXPECT_EQ(inDialog(driver.Find<TEdit>()),
              (TRect{15 + MeasureText(Theme::Font(), "Pad Name:"), line + 19, 289, line + 39}));
}

TEST_F(InWindowDialogs, StackUpAndHandTheKeysDown)
{
    EXPECT_FALSE(IsInWindowDialogFocused(form));
    AskForName();
    ShowInWindowMessage(form, "This drum kit format is not supported.");
    driver.SaveScreenshot("in-window-message");
    // These keys must go to the message on top. Had the box below received them, its text would
    // differ from "Kick", or Escape would have closed it without a report.
    driver.Type("lost");
    driver.Key(vkEscape);
    EXPECT_TRUE(IsInWindowDialogFocused(form));

    driver.Key(vkReturn);

    EXPECT_THAT(log, ElementsAre("Kick"));
    EXPECT_FALSE(IsInWindowDialogFocused(form));
}

TEST_F(InWindowDialogs, MayBeGivenASizeAndGoWithoutAShadow)
{
    TMessageDialog dialog;
    dialog.UseCustomSize = true;
    dialog.DialogWidth = 300;
    dialog.DialogHeight = 100;
    // The top follows the usual rule: (376 - 100) / 5 * 2 = 110.
    EXPECT_EQ(dialog.ShowInWindow_WithAutoFree(form, false, false).BoundsRect(), TRect::FromSize(251, 110, 300, 100));
    driver.ClickAt(form, {5, 5});
    EXPECT_THAT(log, ElementsAre("editor pressed"));
}

TEST_F(InWindowDialogs, AShadowLeftWithoutItsDialogIgnoresClicks)
{
    ShowInWindowInputBox(form, "Rename Pad", "Pad Name:", "Kick",
                         [&](const std::string& name) { log.push_back(name); });
    // Frees the dialog behind the shadow's back, so the shadow must cope with a click when there
    // is nothing left to close.
    driver.Find<TInputDialogForm>().Free();

    driver.ClickAt(form, {5, 5});

    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(form.Controls(), ElementsAre(WhenDynamicCastTo<TModalShadow*>(NotNull())));
}

TEST_F(InWindowDialogs, TheResultHandlerMayDestroyTheEditor)
{
    auto editor = std::make_unique<TForm>();
    editor->SetSize(400, 300);
    driver.Open(*editor);
    // The callback destroys the form that owns the dialog while the click on OK is still being
    // handled. Nothing may touch either of them after the callback returns.
    ShowInWindowInputBox(*editor, "Rename Pad", "Pad Name:", "", [&](const std::string&) { editor.reset(); });

    driver.Click("OK");
    // Gives work that was put off during the click a chance to run after the editor is gone.
    driver.Advance(std::chrono::milliseconds(50));

    EXPECT_EQ(editor, nullptr);
}

} // namespace
} // namespace kestu::dialogs
