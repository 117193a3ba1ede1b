/*
 * Runs forms inside a GTK host window on a virtual X display, with xdotool supplying the pointer
 * and the keys. SetUp embeds the form, and the tests then compare what the controls, menus and
 * dialogs have done with the events that came through the real server. Dialogs block their caller,
 * so a timer started beforehand acts as the user while they are open.
 */
#include "controls/VstKnob.h"
#include "dialogs/InWindowDialog.h"
#include "forms/Edit.h"
#include "forms/FileDialogs.h"
#include "forms/FormDriver.h"
#include "forms/ListBox.h"
#include "forms/Theme.h"
#include "support/TempFolder.h"
#include "support/linux/VirtualDisplay.h"

#include <gmock/gmock.h>

namespace kestu::forms {

using namespace std::chrono_literals;

namespace {

using namespace platform;
using namespace testing;
using test::TFormDriver;

/// A form inside another program's window on a real X server, worked by xdotool.
class EmbeddedForm : public Test {
protected:
    void SetUp() override
    {
        form.SetBounds(10, 20, 400, 300);
        // Turns an exception that reaches the form into a test failure.
        form.OnException = [](const std::string& message) { ADD_FAILURE() << message; };
        ASSERT_TRUE(form.ShowInside(host.Handle));
    }

    void MoveTo(const TControl& control) { display.MoveMouse(control.ClientToScreen(control.ClientRect().Center())); }
    void MoveToMenuItem(int level, int index)
    {
        // A submenu may open with a delay, so wait for its level before asking where it is. A
        // failed assertion leaves this helper only, not the calling test.
        ASSERT_TRUE(display.WaitUntil([&] { return form.Menu() && form.Menu()->LevelCount() > level; }));
        display.MoveMouse(form.Menu()->Origin(level) + form.Menu()->View(level).ItemRect(index).Center());
    }
    TPixel ScreenPixel(TPoint pos) { return display.Screenshot(TRect::FromSize(pos.X, pos.Y, 1, 1)).Pixel(0, 0); }

    // The form needs the host and the host needs the display. Members are destroyed in reverse
    // order, so the display goes last.
    test::TVirtualDisplay display;
    test::TGtkPeer host{TRect::FromSize(100, 100, 600, 350)};
    std::vector<std::string> log;
    TForm form;
};

TEST_F(EmbeddedForm, AKnobFollowsADragBeyondTheWindow)
{
    auto& knob = form.AddAt<controls::TVstKnob>(20, 20, 35, 35);
    knob.SetPos(1);
    MoveTo(knob);

    // The pointer goes down 400 pixels, out of the host, which is 350 high. The knob falls from 1
    // to 0.2, or 0.002 per pixel, which is also the tolerance. The last 50 pixels come after the
    // release and must not count.
    display.Xdotool("mousedown 1 mousemove_relative 0 200 mousemove_relative 0 200 mouseup 1 mousemove_relative 0 50");

    EXPECT_NEAR(knob.Pos(), 0.2, 0.002);
    EXPECT_FALSE(knob.MouseCapture());
}

TEST_F(EmbeddedForm, ANestedMenuIsWorkedByMouseAndKeys)
{
    const auto item = [&](const std::string& caption) {
        return TMenuItem{.Caption = caption, .OnClick = [this, caption] { log.push_back(caption); }};
    };
    form.OnMouseDown = [&](const TMouseEvent&) {
        form.PopupMenu({item("New"), SubMenu("Kits", {item("Jazz"), SubMenu("Rock", {item("Dry"), item("Wet")})})});
    };
    const auto openMenu = [&] {
        display.MoveMouse(form.ClientToScreen({390, 290}));
        display.Xdotool("click 3");
    };

    openMenu();
    // Item 1 is "Kits", then "Rock", then "Wet", so the click after the loop picks from the third
    // level.
    for (int level = 0; level < 3; ++level)
        MoveToMenuItem(level, 1);
    EXPECT_EQ(ScreenPixel(WindowSystem().PointerPos() - TPoint{20, 0}), ColorToPixel(Theme::Accent));
    display.Xdotool("click 1");

    openMenu();
    // Up starts at the last item, "Kits"; Right enters its submenu at "Jazz", which Return picks.
    display.Xdotool("key Up Right Return");
    openMenu();
    // Clicks far outside the host: the menu must close without choosing anything.
    display.Xdotool("mousemove 1000 700 click 1");

    EXPECT_THAT(log, ElementsAre("Wet", "Jazz"));
    EXPECT_EQ(form.Menu(), nullptr);
}

TEST_F(EmbeddedForm, TypingReachesTheInputDialog)
{
    form.OnClick = [&] {
        dialogs::ShowInWindowInputBox(form, "Rename Pad", "Pad Name:", "Kick",
                                      [&](const std::string& name) { log.push_back(name); });
    };
    MoveTo(form);

    display.Xdotool("click 1");
    // The text is passed as one argument, so its space and number sign arrive unchanged.
    display.Run({"xdotool", "type", "Snare #2x"});
    // BackSpace removes the x, then the 2 is selected, copied and pasted at the start. The result
    // also shows that typing has replaced the proposed "Kick".
    display.Xdotool("key BackSpace shift+Left ctrl+c Home ctrl+v Return");

    EXPECT_THAT(log, ElementsAre("2Snare #2"));
}

TEST_F(EmbeddedForm, AFileIsPickedInTheDrawnDialog)
{
    const test::TTempFolder folder;
    // The upper-case extension must still match the lower-case filter.
    const std::string kit = folder.Write("Rock/dry.DKT");
    TxpFileOpenDialog dialog;
    dialog.InitialDir = folder.Path();
    dialog.Filter = "Kits|*.dkt";
    TTimer user;
    user.OnTimer = [&] {
        TForm* chooser = TForm::TopModal();
        ASSERT_TRUE(chooser);
        // Typing a folder's name and pressing Return opens that folder, so the file becomes item 0
        // of the list.
        display.Xdotool("type Rock");
        display.Xdotool("key Return");
        const auto& list = *TFormDriver::TryFind<TListBox>(*chooser);
        display.MoveMouse(list.ClientToScreen(list.ItemRect(0).Center()));
        display.Xdotool("click 1");
        MoveTo(*TFormDriver::TryFind(*chooser, "Open"));
        display.Xdotool("click 1");
        chooser->Close(); // so that a failure does not hang
    };

    // Must be started before Execute, which does not return until the dialog has closed.
    user.StartOnce(1ms);
    form.RunHandler([&] { dialog.Execute(form.Handle()); });

    EXPECT_EQ(dialog.FileName, kit);
}

TEST_F(EmbeddedForm, ADialogEndsWhenTheHostsWindowVanishes)
{
    TTimer crash;
    crash.OnTimer = [&] { display.Xdotool("windowkill " + std::to_string(host.Handle)); };
    crash.StartOnce(1ms);

    // Losing the host has to end the dialog as if nothing was chosen, since otherwise this call
    // would never return.
    form.RunHandler([] { EXPECT_EQ(ChooseSampleDirectory(), ""); });

    EXPECT_FALSE(form.IsOpen());
}

} // namespace
} // namespace kestu::forms
