/*
 * Runs timers, mouse routing, window queries and shell requests on a headless desktop whose clock
 * and mouse the test moves itself. Free functions such as ShowFileInExplorer, and TProbeWindow
 * too, reach that desktop without being given it, so `desktop` has to be constructed before they
 * are used. The timer queue and the dirty region are also tested on their own.
 */
#include "platform/ProbeWindow.h"
#include "platform/headless/HeadlessWindowSystem.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::platform {

using namespace std::chrono_literals;

namespace {

using test::TProbeWindow;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Timers, RunInOrderAndMayEndThemselvesOrEachOther)
{
    THeadlessWindowSystem desktop;
    std::vector<std::int64_t> beats;
    auto steady = desktop.StartTimer(30ms, [&] { beats.push_back(desktop.Now()); });
    auto doomed = desktop.StartTimer(80ms, [] { ADD_FAILURE(); });
    std::unique_ptr<ITimer> once;
    once = desktop.StartTimer(50ms, [&] {
        // Ends this timer inside its own callback and the other one before its first beat at 80.
        // The negative time marks this callback among the beats of `steady`.
        once.reset();
        doomed.reset();
        beats.push_back(-desktop.Now());
    });
    desktop.Advance(120ms);
    EXPECT_THAT(beats, ElementsAre(30, -50, 60, 90, 120));
}

TEST(Timers, KeepTheBeatWhenLateButMakeUpForNothing)
{
    TTimerQueue queue;
    const auto timer = queue.Start(0, 100ms, [] {});
    EXPECT_FALSE(queue.TakeDue(99));
    // The beat due at 100 is taken late, at 120, but the next stays at 200, not 220. After the
    // long gap to 5000 a single beat is taken for all those missed, and the next is due at 5100.
    EXPECT_TRUE(queue.TakeDue(120));
    EXPECT_EQ(queue.NextDue(), 200);
    EXPECT_TRUE(queue.TakeDue(5000));
    EXPECT_EQ(queue.NextDue(), 5100);
}

TEST(DirtyRegion, JoinsOnlyAreasThatOverlap)
{
    TDirtyRegion region;
    // The fourth area overlaps the third, and together they cover 0,0 to 20,20. Only this larger
    // area reaches the first one, which neither of the two touches, so joining has to go on until
    // nothing overlaps. The empty area adds nothing.
    for (const TRect& area : {TRect{0, 15, 3, 18}, {50, 50, 60, 60}, {0, 0, 10, 10}, {5, 5, 20, 20}, {}})
        region.Add(area);
    EXPECT_THAT(region.Take(), ElementsAre(TRect{50, 50, 60, 60}, TRect{0, 0, 20, 20}));
}

TEST(HeadlessDesktop, RoutesTheMouseAsARealOneDoes)
{
    THeadlessWindowSystem desktop;
    // The frame of 5 moves the inside to 100,100, so screen point 110,120 is 10,20 in the editor.
    const TWindowHandle frame = desktop.AddForeignWindow({.Bounds = {95, 95, 400, 400}, .Frame = 5});
    TProbeWindow editor({wkChild, frame, {0, 0, 200, 100}});
    // The release lies outside the editor but still goes to it, since the button went down there.
    desktop.Drag({110, 120}, {350, 120});
    desktop.DoubleClick({101, 102});
    EXPECT_THAT(editor.Take(), ElementsAre("down left 10,20", "up left 250,20", "down left 1,2", "up left 1,2",
                                           "double left 1,2", "up left 1,2"));

    TProbeWindow menu({wkPopup, frame, {500, 500, 600, 600}});
    desktop.PressButton();
    // Taking the capture while the editor holds the button tells the editor so, and the release
    // goes to the menu. It is measured from the menu's corner: 101 - 500 is -399.
    menu->SetCapture(true);
    desktop.ReleaseButton();
    EXPECT_THAT(editor.Take(), ElementsAre("down left 1,2", "capture lost"));
    EXPECT_THAT(menu.Take(), ElementsAre("up left -399,-398"));

    desktop.DestroyForeignWindow(frame);
    EXPECT_THAT(editor.Take(), ElementsAre("destroyed"));
    EXPECT_EQ(editor->Handle(), NoWindow);
}

TEST(WindowQueries, WalkUpTheFramesAndCutLongTexts)
{
    THeadlessWindowSystem desktop;
    // Both texts have 100 characters and are cut to 99. The limit counts characters, not bytes, so
    // the é stays whole.
    const TWindowHandle outer =
        desktop.AddForeignWindow({.ClassName = "é" + std::string(99, 'c'), .Caption = std::string(98, 'x') + "éé"});
    const TWindowHandle inner = desktop.AddForeignWindow({.Parent = outer});
    EXPECT_EQ(GetWindowCaption(outer), std::string(98, 'x') + "é");
    EXPECT_EQ(GetWindowClassName(outer), "é" + std::string(98, 'c'));
    EXPECT_EQ(AncestorOf(inner, 0), inner);
    EXPECT_EQ(AncestorOf(inner, 1), outer);
    EXPECT_EQ(AncestorOf(inner, 2), NoWindow);
    EXPECT_TRUE(IsWithinWindow(inner, outer));
    EXPECT_FALSE(IsWithinWindow(outer, inner));
    EXPECT_FALSE(IsWithinWindow(inner, NoWindow));
}

TEST(Shell, ShowsFilesAndFoldersAndExplainsFailures)
{
    THeadlessWindowSystem desktop;
    const test::TTempFolder folder;
    const std::string file = folder.Write("kick.wav");
    ShowFileInExplorer(file, 7);
    ShowFileInExplorer(folder.Path(), 7);
    // Refused before the shell is asked, so the list below holds two requests only.
    EXPECT_THAT([&] { ShowFileInExplorer(folder / "gone.wav", 7); },
                ThrowsMessage<EShowFileException>(StrEq("File/Directory not found.")));
    EXPECT_THAT(desktop.ShellRequests,
                ElementsAre(TShellRequest{saReveal, file, "", 7}, TShellRequest{saOpen, folder.Path(), "", 7}));

    const auto show = [&] { ShowFileInExplorer(file, 7); };
    // Each system tells a failure in its own words.
    desktop.ShellResult = ShellAccessDenied;
    EXPECT_THAT(show, ThrowsMessage<EShowFileException>(Not(IsEmpty())));
    EXPECT_FALSE(OpenUrlInBrowser("https://example.org"));
    desktop.ShellResult = 4;
    EXPECT_THAT(show, ThrowsMessage<std::runtime_error>(StrEq("Couldn't show file. Error code = 4.")));
}

} // namespace
} // namespace kestu::platform
