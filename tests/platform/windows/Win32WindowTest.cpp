/*
 * Tests the Win32 windows on the real desktop, with synthetic input and a probe window that
 * records events as text. The fixture puts an editor into a plain dialog frame, brings that to the
 * front and clears the events of the setup, so every test starts with the pointer at 20,30 in the
 * editor. Native calls then check from outside what the window system claims, be it pixels,
 * capture, clipboard contents or enabled state. The desktop is shared with other programs, so the
 * frame has to be in front before any input is sent.
 */
#include "platform/ProbeWindow.h"
#include "platform/system/Files.h"
#include "platform/window/Shell.h"
#include "platform/windows/Accessible.h"
#include "platform/windows/Clipboard.h"
#include "support/TempFolder.h"
#include "support/windows/Input.h"

#include <gmock/gmock.h>

namespace kestu::platform {

using namespace std::chrono_literals;

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// Handles are kept as numbers in the common interface, and Win32 calls need them back as HWND.
HWND NativeOf(const TProbeWindow& window)
{
    return reinterpret_cast<HWND>(window->Handle());
}

/// An editor of 400 x 300 at (110, 120) on the screen, in a dialog as some hosts use for a frame.
class OnWindows : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(editor.Window);
        SetForegroundWindow(frame);
        // Input sent before the frame is in front would go to another program, and a late first
        // paint would spoil the painting checks.
        ASSERT_TRUE(WaitUntil([&] { return !editor.Painted.empty() && system.ForegroundWindow() == host; }));
        // Two different positions make sure that the pointer really moves, wherever it was before.
        MoveMouse({131, 151});
        MoveMouse({130, 150});
        editor.Events.clear();
    }

    // This takes the editor's native window along while its probe still exists, so the probe must
    // cope with a window destroyed under it.
    void TearDown() override { DestroyWindow(frame); }

    // Reads the colour back from the window itself, so it tells what was drawn and not what the
    // picture holds.
    TPixel ShownAt(TPoint pos)
    {
        const HDC context = GetDC(NativeOf(editor));
        const COLORREF color = GetPixel(context, pos.X, pos.Y);
        ReleaseDC(NativeOf(editor), context);
        return ColorToPixel(color);
    }

    /// Runs a system dialog, and presses one of its buttons as soon as it is there.
    std::string Choose(TChooserRequest request, int button)
    {
        request.Parent = editor->Handle();
        // Choose blocks until the dialog closes, so the button has to be pressed from a timer that
        // runs inside the dialog's own loop. It tries again every 100 ms until a visible dialog
        // other than the frame is active.
        const auto user = system.StartTimer(100ms, [&] {
            // The message is posted, so the timer's call can return before the dialog acts on it.
            if (const HWND dialog = GetActiveWindow(); dialog && dialog != frame && IsWindowVisible(dialog))
                PostMessageW(dialog, WM_COMMAND, button, reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
        });
        return system.Choose(request);
    }

    IWindowSystem& system = WindowSystem();
    // The frame must be created before the two members below, which use its handle.
    const HWND frame = CreateWindowW(L"#32770", L"Caf\u00E9", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 600,
                                     350, nullptr, nullptr, nullptr, nullptr);
    const TWindowHandle host = reinterpret_cast<TWindowHandle>(frame);
    TProbeWindow editor{{.Kind = wkChild, .Parent = host, .Bounds = {10, 20, 410, 320}, .AcceptsFiles = true}};
};

TEST_F(OnWindows, PaintsOnlyWhatIsInvalid)
{
    const TPixel old = editor.Picture.Pixel(0, 0);
    editor.Painted.clear();
    editor.Picture.Fill(0xFF0000FF);
    // Alpha doesn't count on the screen: this pixel has none and is still read back opaque.
    editor.Picture.SetPixel(7, 9, 0x00FF8000);
    editor->Invalidate({7, 9, 30, 40});
    editor->Invalidate({300, 200, 310, 210});
    editor->Update();
    // The two areas are painted separately and not as the one rectangle around both.
    EXPECT_THAT(editor.Painted, ElementsAre(TRect{7, 9, 30, 40}, TRect{300, 200, 310, 210}));
    EXPECT_EQ(ShownAt({7, 9}), 0xFFFF8000);
    // Right and bottom edges are exclusive: (29, 39) is the last pixel painted, while x 30 and y
    // 40 keep the old colour although the picture has changed there too.
    EXPECT_EQ(ShownAt({29, 39}), 0xFF0000FF);
    EXPECT_EQ(ShownAt({30, 39}), old);
    EXPECT_EQ(ShownAt({29, 40}), old);
}

TEST_F(OnWindows, ReportsTheMouse)
{
    Mouse({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    editor->SetFocus();
    Mouse({MOUSEEVENTF_WHEEL}, -WHEEL_DELTA);
    EXPECT_THAT(editor.Take(), ElementsAre("down left 20,30", "up left 20,30", "double left 20,30", "up left 20,30",
                                           "wheel -120 20,30"));

    Mouse({MOUSEEVENTF_RIGHTDOWN});
    MoveMouse({600, 110});
    // The held button keeps the mouse with the editor beyond its edges, at 600 - 110 and 110 -
    // 120.
    EXPECT_EQ(editor.Mouse, (TPoint{490, -10}));
    Mouse({MOUSEEVENTF_RIGHTUP});
    EXPECT_TRUE(WaitUntil([&] { return editor.Saw("leave"); }));
    EXPECT_THAT(editor.Take(), ElementsAre("down right 20,30", "up right 490,-10", "leave"));
    // The capture must end with the release, or the editor would go on taking the mouse from other
    // windows.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(OnWindows, ReportsKeysAndTheTextOfThoseNotUsed)
{
    editor->SetFocus();
    // U is claimed and so leaves no text, while the A with shift is typed. Tab is reported as a
    // key but gives no text either.
    editor.UsedKey = 'U';
    Chord({'U'});
    Chord({VK_SHIFT, 'A'});
    Chord({VK_TAB});
    // The drum lies outside the 16-bit range and arrives as two surrogate units in separate
    // messages, which must be joined before they become UTF-8.
    for (const wchar_t unit : Widen("é🥁"))
        SendMessageW(NativeOf(editor), WM_CHAR, unit, 0);
    EXPECT_THAT(editor.Take(), ElementsAre("key 85", "key 65 shift", "key 9"));
    EXPECT_EQ(editor.Typed, "Aé🥁");
}

TEST_F(OnWindows, TheHookActsOnlyWhileItsTargetIsInFront)
{
    std::vector<std::string> hooked;
    auto hook = system.InstallKeyHook([&](TVirtualKey key, bool down) {
        if (down && key != vkControl)
            hooked.push_back(std::string(system.ShiftState().Ctrl ? "^" : "") + static_cast<char>(key));
        return key == 'C';
    });
    editor->SetFocus();
    // What is in front is the frame, not the child in it, so with the editor as target the hook
    // misses B.
    hook->SetTarget(editor->Handle());
    Chord({'B'});
    hook->SetTarget(host);
    Chord({VK_CONTROL, 'C'});
    Chord({'D'});
    // Destroying the hook object removes the hook, so the last C, claimed a moment ago, now
    // reaches the editor as key 67.
    hook.reset();
    Chord({'C'});
    EXPECT_THAT(hooked, ElementsAre("^C", "D"));
    EXPECT_THAT(editor.Take(), ElementsAre("key 66", "key 68", "key 67"));
}

TEST_F(OnWindows, APopupWithTheCaptureGetsAllInputWithoutTheFocus)
{
    editor->SetFocus();
    Mouse({MOUSEEVENTF_RIGHTDOWN});
    TProbeWindow hint({wkOverlay, editor->Handle(), {300, 300, 340, 316}});
    TProbeWindow menu({wkPopup, editor->Handle(), {400, 200, 500, 300}});
    menu->SetCapture(true);
    Mouse({MOUSEEVENTF_RIGHTUP});
    Chord({'K'});
    // Both go to the menu, whose origin is (400, 200): 130 - 400 and 150 - 200 give -270,-50. The
    // focus stays with the editor all the same.
    EXPECT_THAT(menu.Take(), ElementsAre("up right -270,-50", "key 75"));
    EXPECT_EQ(menu.Typed, "k");
    EXPECT_TRUE(editor.Saw("capture lost") && !editor.Saw("key 75"));
    EXPECT_TRUE(editor.Focused);

    // The menu destroys its window while handling the press, so no release follows and L goes to
    // the editor again.
    menu.React = [&](auto&) { menu.Window.reset(); };
    Mouse({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    Chord({'L'});
    EXPECT_THAT(menu.Take(), ElementsAre("down left -270,-50"));
    EXPECT_TRUE(editor.Saw("key 76"));
}

TEST_F(OnWindows, ReadsAndResizesTheHostsFrame)
{
    EXPECT_EQ(system.ParentOf(editor->Handle()), host);
    EXPECT_EQ(GetWindowClassName(host), "#32770");
    EXPECT_EQ(GetWindowCaption(host), "Café");
    system.PlaceWindow(host, {50, 60, 550, 460}, false);
    EXPECT_EQ(system.WindowRectOf(host), (TRect{50, 60, 550, 460}));
    EXPECT_EQ(editor->ScreenOrigin(), (TPoint{60, 80}));

    // Windows destroys the child together with its frame. The calls that follow must do nothing,
    // and queries about the dead handle must come back empty.
    DestroyWindow(frame);
    EXPECT_TRUE(editor.Saw("destroyed"));
    editor->SetVisible(true);
    editor->Blit(editor.Picture, editor.Picture.Bounds());
    EXPECT_EQ(system.WindowRectOf(host), std::nullopt);
    EXPECT_EQ(TProbeWindow({wkChild, host, {0, 0, 9, 9}}).Window, nullptr);
}

TEST_F(OnWindows, AModalDialogBlocksTheFrameAndKeepsExceptionsIn)
{
    TProbeWindow dialog({.Parent = editor->Handle(), .Bounds = {700, 500, 900, 600}, .Resizable = true, .Modal = true});
    // The dialog's parent is the editor, a child, but it is the top-level frame around it that
    // must be disabled.
    EXPECT_FALSE(IsWindowEnabled(frame));
    dialog->SetBounds({700, 500, 950, 650});
    // The bounds set are those of the client area, without border and title.
    EXPECT_EQ(system.ClientRectOf(dialog->Handle()), (TRect{700, 500, 950, 650}));
    // Growing the outer rectangle by 5 on each side turns 250 x 150 into 260 x 160. This change is
    // reported, while the one by SetBounds is not.
    system.PlaceWindow(dialog->Handle(), system.WindowRectOf(dialog->Handle())->Inflated(5, 5), false);

    int failures = 0;
    system.OnException = [&](const std::exception_ptr&) { ++failures; };
    // Set after the resizing, so that just the close throws. The exception must not pass through
    // the system's window procedure and goes to OnException instead.
    dialog.React = [](auto&) { throw std::runtime_error("failed"); };
    SendMessageW(NativeOf(dialog), WM_CLOSE, 0, 0);
    // The handler refers to a local variable, so it must not outlast this test.
    system.OnException = nullptr;
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(dialog.Take(), ElementsAre("resize 260,160", "close"));

    dialog.Window.reset();
    EXPECT_TRUE(IsWindowEnabled(frame));
}

TEST_F(OnWindows, SharesTheClipboard)
{
    system.SetClipboardText("Thé\n2");
    EXPECT_EQ(system.ClipboardText(), "Thé\n2");
    ASSERT_TRUE(OpenClipboard(frame));
    const HANDLE text = GetClipboardData(CF_UNICODETEXT);
    // The clipboard holds Windows line ends: \n is stored as \r\n and comes back as \n.
    EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(text)), L"Th\u00E9\r\n2");
    // The handle still belongs to the clipboard, so it is unlocked but not freed.
    GlobalUnlock(text);
    EmptyClipboard();
    // On success the system takes over the memory of the drop, so it isn't freed here.
    SetClipboardData(CF_HDROP, MakeDrop({"C:\\a b.wav", "C:\\鼓.wav"}));
    CloseClipboard();
    EXPECT_THAT(GetFilesFromClipboard(), ElementsAre("C:\\a b.wav", "C:\\鼓.wav"));
    system.ClearClipboard();
    EXPECT_THAT(GetFilesFromClipboard(), IsEmpty());
}

TEST_F(OnWindows, DragsFilesThroughOle)
{
    TProbeWindow other({.Kind = wkChild, .Parent = host, .Bounds = {450, 20, 550, 120}, .AcceptsFiles = true});
    // The drag needs a button that is already down when it starts.
    Mouse({MOUSEEVENTF_LEFTDOWN});
    // The other window starts at (550, 120) on the screen, so the drop lands at 10,20 in it.
    DragFiles(*editor.Window, {"C:\\a b.wav", "C:\\鼓.wav"}, {560, 140});
    EXPECT_TRUE(other.Saw("drop 10,20 C:\\a b.wav") && other.Saw("drop 10,20 C:\\鼓.wav"));
    EXPECT_TRUE(editor.Saw("drag end"));

    other.Events.clear();
    editor->StartFileDrag({"C:\\too late.wav"});
    EXPECT_THAT(other.Events, IsEmpty());
}

TEST_F(OnWindows, TellsAScreenReaderOfItsControls)
{
    editor.Items = {{"Page", {0, 0, 400, 300}}, {"Pad 1", {10, 20, 60, 70}}};
    TComPtr<IAccessible> client;
    ASSERT_EQ(AccessibleObjectFromWindow(NativeOf(editor), OBJID_CLIENT, __uuidof(IAccessible), client.PutVoid()),
              S_OK);
    VARIANT child;
    // The point is a screen position, 15,25 in the editor. Both items contain it, and the pad,
    // listed later and lying within the page, must win.
    ASSERT_EQ(client->accHitTest(125, 145, &child), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(client->get_accName(child, &name), S_OK);
    EXPECT_STREQ(name, L"Pad 1");
    SysFreeString(name);
    RECT place{};
    client->accLocation(&place.left, &place.top, &place.right, &place.bottom, child);
    // accLocation fills the last two places with width and height, not with right and bottom. The
    // pad starts at 110 + 10 and 120 + 20 and measures 50 x 50.
    EXPECT_THAT((std::vector{place.left, place.top, place.right, place.bottom}), ElementsAre(120, 140, 50, 50));
    EXPECT_EQ(client->get_accValue(child, &name), DISP_E_MEMBERNOTFOUND);
    // SysFreeString left the old pointer in place, so a null here shows that the failing call
    // cleared it.
    EXPECT_EQ(name, nullptr);

    editor.Window.reset();
    // A screen reader may hold the object longer than the window lives, and must then get an
    // error.
    EXPECT_NE(client->get_accName(child, &name), S_OK);
}

TEST_F(OnWindows, TheSystemsDialogsAnswerWithAPathOrWithNothing)
{
    const test::TTempFolder folder;
    const std::string kit = folder.Write("Café.dkt");
    wchar_t before[MAX_PATH]{}, after[MAX_PATH]{};
    // File dialogs can change the current folder of the process, so it is compared before and
    // after.
    GetCurrentDirectoryW(MAX_PATH, before);
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic);
        TChooserRequest request{.InitialDir = folder.Path(),
                                .FileName = "Café.dkt",
                                .DefaultExt = ".dkt",
                                .FileTypes = {{"Kits", "*.dkt"}},
                                .Classic = classic};
        EXPECT_EQ(Choose(request, IDOK), kit);
        EXPECT_EQ(Choose(request, IDCANCEL), "");
        // From here the same request saves: the name has no ending and must get the default one,
        // giving New.dkt.
        request.Kind = ckSaveFile;
        request.FileName = "New";
        EXPECT_EQ(Choose(request, IDOK), folder / "New.dkt");
    }
    EXPECT_EQ(Choose({.Kind = ckFolder, .Title = "Choose Sample Directory"}, IDCANCEL), "");
    GetCurrentDirectoryW(MAX_PATH, after);
    EXPECT_STREQ(after, before);
}

TEST_F(OnWindows, StartsAProgramWithTheFileAsOneArgument)
{
    const test::TTempFolder folder;
    // The batch file writes beside itself and then renames, so the wait can't end on a
    // half-written log. %1 keeps its quotes, which shows that the path with a space came as one
    // argument.
    const std::string program =
        folder.Write("edit.bat", "@echo %1> \"%~dp0new\"\r\n@move \"%~dp0new\" \"%~dp0log\"\r\n");
    OpenFileWithProgram("C:\\a b.wav", program);
    ASSERT_TRUE(WaitUntil([&] { return FileExists(folder / "log"); }));
    EXPECT_THAT(folder.Read("log"), testing::StartsWith("\"C:\\a b.wav\""));
    // The quote in this name would end the argument early and let /erase stand on its own, so the
    // name is refused.
    EXPECT_EQ(system.RunShell({saOpenWith, "a\" /erase \"b", program}), ShellFileNotFound);
    EXPECT_EQ(system.RunShell({saOpen, folder / "missing.exe"}), ShellFileNotFound);
}

} // namespace
} // namespace kestu::platform
