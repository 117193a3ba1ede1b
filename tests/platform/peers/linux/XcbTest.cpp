/*
 * Drives real windows on a virtual X display: xdotool supplies the input, GTK peers play the other
 * programs, and probe windows record what reaches them as short texts. The fixture embeds an
 * editor in a peer's frame, and most expected positions are screen positions less the editor's
 * origin. Take hands over the events gathered so far and empties the list, so each check covers
 * what happened since the one before. Effects that depend on another process are polled with
 * WaitUntil.
 */
#include "platform/ProbeWindow.h"
#include "support/TempFolder.h"
#include "support/linux/VirtualDisplay.h"

#include <gmock/gmock.h>

namespace kestu::platform {

using namespace std::chrono_literals;

namespace {

using test::TGtkPeer;
using test::TProbeWindow;
using testing::ElementsAre;
using testing::IsEmpty;

/// An editor of 400 x 300 at (110, 120) on the screen, in a frame of another program that has room to its right.
class OnX : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(editor.Window);
        // The pointer starts at 20,30 in the editor: 130 - 110 and 150 - 120. Many expected events
        // repeat this position.
        display.MoveMouse({130, 150});
    }

    /// GTK takes a drag to have begun, and a target to be there, only after further moves.
    void DragFrom(TGtkPeer& source, TPoint from, std::initializer_list<TPoint> way)
    {
        display.MoveMouse(from);
        display.Xdotool("mousedown 1");
        ASSERT_TRUE(display.WaitUntil([&] {
            // The pointer is moved again on every try, because GTK may miss the first moves and
            // would then wait for more.
            display.Xdotool("mousemove_relative 20 0 mousemove_relative -- -10 0");
            display.MoveMouse(from + TPoint{30, 0});
            return source.HasPrinted("dragging");
        }));
        // Every stop is approached from the left in single pixels, for example x 208, 209 and 210,
        // with pauses that let the target answer.
        for (const TPoint pos : way)
            for (const int before : {2, 1, 0}) {
                display.MoveMouse(pos - TPoint{before, 0});
                display.Xdotool("sleep 0.1");
            }
        display.Xdotool("mouseup 1");
        ASSERT_TRUE(display.WaitUntil([&] { return source.HasPrinted("ended"); }));
    }

    // Starts a drag with the button held and leaves it running, so the caller must drop or cancel
    // it. The second clearing removes the button press, and later checks see just the drag's own
    // events.
    void BeginDragOut()
    {
        editor.Events.clear();
        display.MoveMouse({130, 150});
        display.Xdotool("mousedown 1");
        editor->StartFileDrag({"/kits/a b.wav", "/kits/é#.wav"});
        editor.Events.clear();
    }

    // The order of these members matters: the display must exist before any window, and the editor
    // needs the host's handle. Destruction runs backwards, so the editor goes before its host and
    // the display last.
    test::TVirtualDisplay display;
    IWindowSystem& system = WindowSystem();
    TGtkPeer host{TRect::FromSize(100, 100, 600, 350)};
    // The bounds are relative to the host at (100, 100), which puts the corner at (110, 120).
    TProbeWindow editor{{.Kind = wkChild, .Parent = host.Handle, .Bounds = {10, 20, 410, 320}, .AcceptsFiles = true}};
};

TEST_F(OnX, PaintsWhatIsInvalidOrUncovered)
{
    const TRect onScreen{110, 120, 510, 420};
    // Neighbouring pixels differ, so a shifted or swapped row would show. The highest value,
    // 119999 * 131, still fits in 24 bits and leaves the opaque alpha alone.
    for (std::size_t i = 0; i < editor.Picture.Pixels().size(); ++i)
        editor.Picture.Pixels()[i] = 0xFF000000 | static_cast<TPixel>(i * 131);
    editor->Invalidate(editor.Picture.Bounds());
    EXPECT_TRUE(display.Screenshot(onScreen) == editor.Picture);

    editor.Painted.clear();
    editor.Picture.Fill({7, 9, 30, 40}, 0xFFFF8000);
    editor->Invalidate({7, 9, 30, 40});
    EXPECT_TRUE(display.Screenshot(onScreen) == editor.Picture);
    // The picture alone wouldn't reveal a full repaint, so the painted rectangles are compared as
    // well.
    EXPECT_THAT(editor.Painted, ElementsAre(TRect{7, 9, 30, 40}));

    editor->SetFocus();
    TProbeWindow hint({wkOverlay, editor->Handle(), {200, 200, 240, 216}});
    EXPECT_TRUE(display.Screenshot({200, 200, 240, 216}) == hint.Picture);
    // Closing the overlay uncovers part of the editor, which must be painted again without a call
    // to Invalidate. The focus must have stayed with the editor throughout.
    hint.Window.reset();
    EXPECT_TRUE(display.Screenshot(onScreen) == editor.Picture);
    EXPECT_TRUE(editor.Focused);
}

TEST_F(OnX, ReportsTheMouse)
{
    // The two left clicks come without delay, so the second press is a double click. Buttons 4 and
    // 5 are how X reports the wheel.
    display.Xdotool("click --repeat 2 --delay 0 1 keydown ctrl click 3 keyup ctrl click 4 click 5");
    EXPECT_THAT(editor.Take(),
                ElementsAre("down left 20,30", "up left 20,30", "double left 20,30", "up left 20,30",
                            "down right 20,30 ctrl", "up right 20,30 ctrl", "wheel 120 20,30", "wheel -120 20,30"));

    // The held button keeps the mouse with the editor even outside it, at 10 - 110 and 10 - 120.
    // The leave is reported after the release.
    display.Xdotool("mousedown 2 mousemove 10 10");
    EXPECT_EQ(editor.Mouse, (TPoint{-100, -110}));
    EXPECT_TRUE(system.ShiftState().Middle);
    display.Xdotool("mouseup 2");
    EXPECT_THAT(editor.Take(), ElementsAre("down middle 20,30", "up middle -100,-110", "leave"));

    system.SetPointerPos({321, 234});
    EXPECT_EQ(system.PointerPos(), (TPoint{321, 234}));
    // The point lies far off the screen and still gets the whole screen as its work area.
    EXPECT_EQ(system.WorkArea({5000, 5}), (TRect{0, 0, 1280, 800}));
}

TEST_F(OnX, ReportsKeysAndTextInTheUsersLayout)
{
    editor->SetFocus();
    // The editor claims this key, so key 85 is reported but no u is typed.
    editor.UsedKey = 'U';
    display.Xdotool("key a shift+1 u ctrl+bracketleft shift+Tab F5 KP_Enter Next");
    EXPECT_THAT(editor.Take(), ElementsAre("key 65", "key 49 shift", "key 85", "key 219 ctrl", "key 9 shift", "key 116",
                                           "key 13", "key 34"));
    // The text is emptied here so that the French layout starts afresh.
    EXPECT_EQ(std::exchange(editor.Typed, {}), "a!");

    // The locale decides which table joins a dead key with the letter after it.
    const test::TScopedEnvironment locale("LC_ALL", "en_US.UTF-8");
    display.Run({"setxkbmap", "fr"});
    display.Xdotool("key 10 11 34 26"); // By position: the keys 1 and 2, the dead circumflex, E.
    // The digit keys keep the codes 49 and 50 although they type & and é. The dead circumflex has
    // no code and no text of its own; it joins with E to ê.
    EXPECT_THAT(editor.Take(), ElementsAre("key 49", "key 50", "key 0", "key 69"));
    EXPECT_EQ(editor.Typed, "&éê");

    display.Xdotool("keydown F2");
    EXPECT_TRUE(IsKeyDown(vkF2));
    EXPECT_FALSE(IsKeyDown(vkF3));
}

TEST_F(OnX, APopupWithTheCaptureGetsAllInput)
{
    editor->SetFocus();
    // This hook claims every key, yet key 40 must reach the menu: the capture comes before the
    // hook.
    const auto hook = system.InstallKeyHook([](TVirtualKey, bool) { return true; });
    hook->SetTarget(host.Handle);
    display.Xdotool("mousedown 3");
    TProbeWindow menu({wkPopup, editor->Handle(), {800, 500, 900, 600}});
    menu->SetCapture(true);
    display.Xdotool("mouseup 3 key Down mousemove 1000 700 click 1");
    // The menu's origin is (800, 500), so the release at (130, 150) reads -670,-350 and the click
    // at (1000, 700) reads 200,200, which is outside the menu as well.
    EXPECT_THAT(menu.Take(), ElementsAre("up right -670,-350", "key 40", "down left 200,200", "up left 200,200"));
    EXPECT_THAT(editor.Take(), ElementsAre("down right 20,30", "capture lost", "leave"));

    // The menu destroys its window while handling the press. It must get no release after that,
    // and the next click must find the editor again.
    menu.React = [&](auto&) { menu.Window.reset(); };
    display.Xdotool("click 1");
    display.Xdotool("mousemove 111 121 click 2");
    EXPECT_THAT(menu.Take(), testing::SizeIs(1));
    EXPECT_THAT(editor.Take(), ElementsAre("down middle 1,1", "up middle 1,1"));
}

TEST_F(OnX, TheHookSeesKeysFirstAndTheHostKeepsItsOwn)
{
    std::vector<std::string> hooked;
    const auto hook = system.InstallKeyHook([&](TVirtualKey key, bool down) {
        // The control key is left out of the record and shows up as the ^ before the next key.
        if (down && key != vkControl)
            hooked.push_back(std::string(system.ShiftState().Ctrl ? "^" : "") + static_cast<char>(key));
        // Returning true keeps the key from the windows: the editor sees key 68 for D but nothing
        // for C.
        return key == 'C';
    });
    hook->SetTarget(host.Handle);
    editor->SetFocus();
    display.Xdotool("key ctrl+c d");
    EXPECT_THAT(hooked, ElementsAre("^C", "D"));
    EXPECT_THAT(editor.Take(), ElementsAre("key 68"));
    EXPECT_TRUE(IsWithinWindow(system.ForegroundWindow(), host.Handle));

    // The frame has the focus, while the pointer rests on the editor.
    display.Xdotool("windowfocus --sync " + std::to_string(host.Handle));
    display.Xdotool("key e");
    EXPECT_TRUE(display.WaitUntil([&] { return host.HasPrinted("key e"); }));
    // The hook sees E although it doesn't claim it, and the host still gets the key.
    EXPECT_THAT(hooked, ElementsAre("^C", "D", "E"));
    EXPECT_FALSE(host.HasPrinted("key d"));
}

TEST_F(OnX, ReadsAndResizesTheHostsFrame)
{
    EXPECT_EQ(system.ParentOf(editor->Handle()), host.Handle);
    EXPECT_EQ(system.ParentOf(host.Handle), NoWindow);
    EXPECT_EQ(GetWindowClassName(host.Handle), "Gtkpeer");
    EXPECT_EQ(GetWindowCaption(host.Handle), "GTK peer");
    system.PlaceWindow(host.Handle, {50, 60, 550, 460}, false);
    EXPECT_EQ(system.WindowRectOf(host.Handle), (TRect{50, 60, 550, 460}));
    // The editor follows its host without being placed again: 50 + 10 and 60 + 20.
    EXPECT_EQ(editor->ScreenOrigin(), (TPoint{60, 80}));
}

TEST_F(OnX, ADialogTakesTheFocusAndRunsItsOwnLoop)
{
    TProbeWindow dialog(
        {.Parent = editor->Handle(), .Bounds = {700, 500, 900, 600}, .Title = "Mémo", .Resizable = true});
    EXPECT_TRUE(display.WaitUntil([&] { return dialog.Focused; }));
    EXPECT_EQ(GetWindowCaption(dialog->Handle()), "Mémo");
    // Sizes the program sets itself aren't reported, and neither is the echo of the first after
    // the second. Only the change made from outside, to 300 x 200, arrives as an event.
    dialog->SetBounds({700, 500, 800, 550});
    dialog->SetBounds({700, 500, 810, 560});
    display.Xdotool("windowsize " + std::to_string(dialog->Handle()) + " 300 200");
    EXPECT_THAT(dialog.Take(), ElementsAre("resize 300,200"));

    int failures = 0;
    system.OnException = [&](const std::exception_ptr&) { ++failures; };
    // An exception from a timer must go to OnException and leave both loop and timer running, or
    // the count would never reach 3.
    const auto timer = system.StartTimer(1ms, [] { throw std::runtime_error("failed"); });
    EXPECT_TRUE(system.RunUntil([&] { return failures >= 3; }));
}

TEST_F(OnX, SharesTheClipboard)
{
    const std::vector<std::string> paste{"xclip", "-o", "-selection", "clipboard"};
    system.SetClipboardText("Café\n2");
    // xclip asks the clipboard's owner for the text, and that is this process, so requests must be
    // answered while the program runs.
    EXPECT_EQ(display.Run(paste), "Café\n2");
    EXPECT_EQ(system.ClipboardText(), "Café\n2");
    EXPECT_THAT(GetFilesFromClipboard(), IsEmpty());

    const test::TTempFolder folder;
    display.Run({"xclip", "-selection", "clipboard", folder.Write("text", "Thé")});
    // xclip takes the clipboard over in its own time, so the new text may not be there at the
    // first look.
    EXPECT_TRUE(display.WaitUntil([&] { return system.ClipboardText() == "Thé"; }));
    display.Run(
        {"xclip", "-selection", "clipboard", "-t", "text/uri-list", folder.Write("files", "file:///a%20b\r\n")});
    EXPECT_TRUE(display.WaitUntil([&] { return GetFilesFromClipboard() == std::vector<std::string>{"/a b"}; }));
    system.ClearClipboard();
    EXPECT_THAT(GetFilesFromClipboard(), IsEmpty());

    system.SetClipboardText("unanswerable");
    // With the window gone there is nobody to answer for the text, so reading must give nothing
    // and not wait.
    editor.Window.reset();
    EXPECT_EQ(system.ClipboardText(), "");
}

TEST_F(OnX, TakesFilesDraggedInAcrossTheHost)
{
    TGtkPeer manager({800, 100, 1000, 300}, {"/kits/a b.wav", "/kits/é#.wav"});
    // The way leads over the host's free part and ends at 100,100 in the editor, so the target
    // changes in mid-drag.
    DragFrom(manager, {850, 150}, {{600, 200}, {210, 220}});
    EXPECT_TRUE(display.WaitUntil([&] { return editor.Saw("drop 100,100 /kits/é#.wav"); }));
    EXPECT_TRUE(editor.Saw("drop 100,100 /kits/a b.wav"));
    EXPECT_FALSE(host.HasPrinted("dropped /kits/a b.wav"));
}

TEST_F(OnX, LeavesTheHostItsOwnDropsWhileOpenAndAfterwards)
{
    TGtkPeer manager({800, 100, 1000, 300}, {"/while open"});
    // The same stops in reverse: the editor is entered and left without a drop, and the host must
    // get the files.
    DragFrom(manager, {850, 150}, {{210, 220}, {600, 200}});
    EXPECT_TRUE(display.WaitUntil([&] { return host.HasPrinted("dropped /while open"); }));
    EXPECT_FALSE(editor.Saw("drop 100,100 /while open"));

    editor.Window.reset();
    // XdndProxy names a window that takes drag messages on behalf of this one. If it outlasted the
    // editor, the host would lose its own drops.
    EXPECT_THAT(display.Run({"xprop", "-id", std::to_string(host.Handle), "XdndProxy"}),
                testing::HasSubstr("not found"));
}

TEST_F(OnX, DragsFilesOutToAnotherProgramToTheHostAndToItself)
{
    TGtkPeer other({800, 100, 1000, 300});
    // At y 200, x 900 lies in the other program, and x 600 in the host to the right of the editor,
    // which ends at 510.
    for (const auto& [peer, x] : {std::pair{&other, 900}, {&host, 600}}) {
        BeginDragOut();
        display.Xdotool("mousemove " + std::to_string(x) + " 200 mouseup 1");
        EXPECT_TRUE(display.WaitUntil([peer = peer] { return peer->HasPrinted("dropped /kits/é#.wav"); }));
        EXPECT_TRUE(peer->HasPrinted("dropped /kits/a b.wav"));
        EXPECT_THAT(editor.Take(), ElementsAre("drag end", "leave"));
    }

    BeginDragOut();
    // A drop on the editor itself, at 115 - 110 and 125 - 120, is delivered before the drag ends.
    display.Xdotool("mousemove 115 125 mouseup 1");
    EXPECT_THAT(editor.Take(), ElementsAre("drop 5,5 /kits/a b.wav", "drop 5,5 /kits/é#.wav", "drag end"));

    BeginDragOut();
    display.Xdotool("key Escape");
    EXPECT_THAT(editor.Take(), ElementsAre("drag end"));

    display.Xdotool("mouseup 1");
    editor.Events.clear();
    // No button is down any more, so the drag ends at once and drops nothing.
    editor->StartFileDrag({"/too late"});
    EXPECT_THAT(editor.Take(), ElementsAre("drag end"));
}

TEST_F(OnX, OutlivesItsParentAndTheServer)
{
    // Runs a range of window calls that must neither crash nor hang, whatever has become of the
    // window.
    const auto useAll = [](TProbeWindow& window) {
        window->SetBounds({0, 0, 50, 50});
        window->Blit(window.Picture, window.Picture.Bounds());
        window->SetCursor(crNone);
        window->SetCapture(true);
        window->SetFocus();
        window->SetVisible(false);
        window->SetVisible(true);
    };
    host.Process.Stop();
    // The server destroys the editor along with its parent, but this program may not have heard of
    // it yet. The second round comes after the news has arrived.
    useAll(editor);
    EXPECT_TRUE(display.WaitUntil([&] { return editor.Saw("destroyed"); }));
    useAll(editor);
    EXPECT_EQ(TProbeWindow({wkChild, host.Handle, {0, 0, 9, 9}}).Window, nullptr);

    // The editor is already destroyed, so a live window is needed to see the loss of the server.
    TProbeWindow dialog({.Bounds = {0, 0, 100, 100}});
    display.Server.Stop();
    useAll(dialog);
    EXPECT_FALSE(system.RunUntil([] { return false; }));
    EXPECT_TRUE(dialog.Saw("destroyed"));
    EXPECT_FALSE(system.HasDisplay());
}

} // namespace
} // namespace kestu::platform
