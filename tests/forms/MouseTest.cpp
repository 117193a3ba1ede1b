/*
 * Drives mouse input through the form fixture and checks which control receives each event, in
 * what order and at which coordinates. Two probes on a common panel write their events to the log,
 * which TakeLog hands over for comparison. Press, move and release form one gesture: the pressed
 * control holds the mouse in between, and clicks, drags, modal dialogs and file drags are tested
 * against that hold.
 */
#include "forms/FormFixture.h"

namespace kestu::forms {
namespace {

using namespace platform;
using namespace testing;

std::string At(TPoint pos)
{
    return " " + std::to_string(pos.X) + "," + std::to_string(pos.Y);
}

class Mouse : public test::TFormFixture {
protected:
    TControl& AddProbe(const std::string& name, int left)
    {
        auto& probe = panel.AddAt<TControl>(left, 10, 40, 40);
        probe.Name = name;
        probe.OnMouseDown = [=, this](const TMouseEvent& event) { log.push_back(name + " down" + At(event.Pos)); };
        probe.OnMouseUp = [=, this](const TMouseEvent& event) { log.push_back(name + " up" + At(event.Pos)); };
        probe.OnClick = Logs(name + " click");
        return probe;
    }

    // Replaces the press and release handlers of a but leaves its OnClick, so a plain click still
    // logs one. b accepts a drag if it comes from a and Alt is up.
    void MakeDraggable()
    {
        a.OnMouseDown = [this](const TMouseEvent&) { a.BeginDrag(15); };
        a.OnMouseUp = Logs("up");
        a.OnEndDrag = Logs("end");
        b.OnDragOver = [this](const TDragEvent& event) { return &event.Source == &a && !event.Shift.Alt; };
        b.OnDragDrop = [this](const TDragEvent& event) { log.push_back("drop " + event.Source.Name + At(event.Pos)); };
    }

    // The order of these members matters, since AddProbe needs the panel. b lies 100 pixels to the
    // right of a, so the corner of b is 100,0 in the coordinates of a.
    TControl& panel = form.AddAt<TControl>(20, 30, 300, 100);
    TControl& a = AddProbe("a", 10);
    TControl& b = AddProbe("b", 110);
};

TEST_F(Mouse, APressHoldsTheMouseUntilEveryButtonIsUp)
{
    driver.ClickAt(a, {3, 4});
    EXPECT_THAT(TakeLog(), ElementsAre("a down 3,4", "a click", "a up 3,4"));

    driver.Press(a, {3, 4});
    driver.MoveTo(b, {0, 0});
    driver.Desktop.PressButton(mbRight);
    // The right button is still down, so a keeps the mouse. The move by -500 then takes the
    // pointer from 100,0 to -400,0 as a sees it. No click is logged, as both buttons come up
    // outside a.
    driver.Release(mbLeft);
    EXPECT_TRUE(a.MouseCapture());
    driver.MoveBy(-500, 0);
    driver.Release(mbRight);
    EXPECT_FALSE(a.MouseCapture());
    EXPECT_THAT(TakeLog(), ElementsAre("a down 3,4", "a down 100,0", "a up 100,0", "a up -400,0"));

    // Disabling the parent silences its children as well.
    panel.SetEnabled(false);
    driver.Click(a);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Mouse, EnterLeaveAndTheCursorFollowThePointerButWaitForARelease)
{
    for (TControl* probe : {&a, &b}) {
        probe->OnMouseDown = probe->OnMouseUp = nullptr;
        probe->OnMouseEnter = Logs("enter " + probe->Name);
        probe->OnMouseLeave = Logs("leave " + probe->Name);
    }
    a.SetCursor(crIBeam);

    driver.Press(a);
    driver.MoveTo(b);
    // While the button is down, neither the leave of a nor the enter of b is reported; both follow
    // on release.
    EXPECT_THAT(TakeLog(), ElementsAre("enter a"));
    EXPECT_EQ(driver.WindowOf(form).Cursor(), crIBeam);
    driver.Release();
    EXPECT_TRUE(b.IsMouseOver());
    EXPECT_EQ(driver.WindowOf(form).Cursor(), crDefault);
    driver.MoveTo(form, {-5, -5});
    EXPECT_THAT(log, ElementsAre("leave a", "enter b", "leave b"));
}

TEST_F(Mouse, ADoubleClickIsTwoClicksUnlessItIsHandled)
{
    driver.DoubleClick(a, {1, 1});
    EXPECT_THAT(TakeLog(), ElementsAre("a down 1,1", "a click", "a up 1,1", "a down 1,1", "a click", "a up 1,1"));

    a.OnDblClick = Logs("double");
    driver.DoubleClick(a, {1, 1});
    // The double-click handler runs ahead of the second press and takes the place of the second
    // click.
    EXPECT_THAT(TakeLog(), ElementsAre("a down 1,1", "a click", "a up 1,1", "double", "a down 1,1", "a up 1,1"));
}

TEST_F(Mouse, TheWheelAndDroppedFilesClimbToTheFirstTaker)
{
    a.OnMouseWheelUp = Logs<bool>("a declines");
    // The centre of a is 20,20 and a sits at 10,10 in the panel, so the event arrives here as
    // 30,30.
    panel.OnMouseWheelUp = [this](const TMouseEvent& event) {
        log.push_back("panel" + At(event.Pos));
        return true;
    };
    form.OnMouseWheelUp = Logs<bool>("form up");
    form.OnMouseWheelDown = Logs<bool>("form down");
    driver.Wheel(a, 1);
    // Neither a nor the panel handles downward turns, so both notches reach the form, one call
    // each.
    driver.Wheel(a, -2);
    EXPECT_THAT(TakeLog(), ElementsAre("a declines", "panel 30,30", "form down", "form down"));

    panel.OnFileDrop = [this](const TFileDropEvent& event) { log.push_back(event.Files.at(1) + At(event.Pos)); };
    form.OnFileDrop = b.OnFileDrop = Logs("other");
    driver.DropFiles(a, {"kick.wav", "snare.wav"});
    EXPECT_THAT(log, ElementsAre("snare.wav 30,30"));
}

TEST_F(Mouse, ADragStartsAtItsThresholdAndDropsOnlyWhereItIsAccepted)
{
    MakeDraggable();
    driver.Press(a);
    // Each axis counts by itself: 14 and -14 make a distance of almost 20, yet the drag waits
    // until x reaches 15.
    driver.MoveBy(14, -14);
    EXPECT_FALSE(a.Dragging());
    driver.MoveBy(1, 0);
    EXPECT_TRUE(a.Dragging());
    EXPECT_EQ(driver.WindowOf(form).Cursor(), crNoDrop);
    driver.MoveTo(b, {5, 6});
    EXPECT_EQ(driver.WindowOf(form).Cursor(), crDrag);
    driver.Release();
    EXPECT_THAT(TakeLog(), ElementsAre("drop a 5,6", "end", "up"));

    driver.Drag(a, b, {.Alt = true});
    EXPECT_THAT(TakeLog(), ElementsAre("end", "up"));
    // A press that stays below the threshold still reports OnEndDrag, and then counts as a click.
    driver.Click(a);
    EXPECT_THAT(TakeLog(), ElementsAre("end", "a click", "up"));
}

TEST_F(Mouse, WhateverTakesTheMouseAwayEndsTheGestureOnceAndDropsNothing)
{
    MakeDraggable();
    form.SetFocus();
    // The host comes last, because destroying its window closes the form that the other cases
    // need.
    const std::pair<const char*, TNotifyEvent> interruptions[] = {
        {"escape", [&] { driver.Key(vkEscape); }},
        {"another program", [&] { driver.Desktop.StealCapture(); }},
        {"a menu", [&] { form.PopupMenu({{.Caption = "Item"}}), driver.CloseMenu(); }},
        {"a dialog", [&] { TForm().ShowModal(&form); }},
        {"the host", [&] { driver.Desktop.DestroyForeignWindow(driver.HostWindow); }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        driver.Press(a);
        driver.MoveTo(b);
        interrupt();
        EXPECT_THAT(TakeLog(), ElementsAre("end", "up")) << name;
        driver.Release();
        EXPECT_THAT(TakeLog(), IsEmpty()) << name;
    }
    EXPECT_FALSE(form.IsOpen());
}

TEST_F(Mouse, ADialogOpenedByAPressDelaysTheReleaseUntilThePressHasReturned)
{
    a.OnMouseDown = [this](const TMouseEvent&) {
        TForm().ShowModal();
        log.emplace_back("returned");
    };
    // The release arrives while the dialog runs inside the press handler of a, but a gets it after
    // that handler has returned.
    driver.WhenModal([&](TForm&) { driver.Release(); });

    driver.Press(a, {1, 2});
    driver.ClickAt(b, {0, 0});

    EXPECT_THAT(log, ElementsAre("returned", "a up 1,2", "b down 0,0", "b click", "b up 0,0"));
}

TEST_F(Mouse, FilesDraggedOutMayLandInTheSameForm)
{
    a.OnMouseDown = [this](const TMouseEvent&) { a.StartFileDrag({"kick.wav"}); };
    a.OnFileDragEnd = Logs("drag end");
    a.OnMouseUp = Logs("up");
    b.OnFileDrop = [this](const TFileDropEvent& event) { log.push_back(event.Files.at(0)); };

    driver.Drag(a, b);

    // The drop on b is delivered before the source hears that its drag is over.
    EXPECT_THAT(log, ElementsAre("kick.wav", "drag end", "up"));
    EXPECT_FALSE(a.MouseCapture());
}

} // namespace
} // namespace kestu::forms
