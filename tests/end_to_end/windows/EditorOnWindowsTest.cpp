/*
 * Drives the editor inside a real host window with mouse and keyboard input, and looks at the
 * results from outside: sound, window sizes, saved state and what a screen reader is told. The
 * fixture makes the frame and opens the editor as its child. Tests then act through the screen
 * and, where the effect may come later, poll for it with WaitUntil.
 */
#include "end_to_end/ModuleTest.h"
#include "platform/ProbeWindow.h"
#include "platform/system/Version.h"
#include "support/windows/Input.h"

#include <oleacc.h>

namespace kestu::test {
namespace {

using namespace platform;

/// The DLL's editor at (100, 100) on the screen, in the frame of a host that needs both the hook and help to resize.
class EditorOnWindows : public TModuleTest {
protected:
    static constexpr const wchar_t* FrameClass = L"REAPERb32host";
    // In screen coordinates; with the frame at (100, 100) this is (70, 43) inside it.
    static constexpr TPoint TopOfFirstPad{170, 143};

    void SetUp() override
    {
        const WNDCLASSW description{.lpfnWndProc = DefWindowProcW, .lpszClassName = FrameClass};
        // The class stays registered after a test, so a later call in the same process fails, and
        // the frame is created all the same.
        RegisterClassW(&description);
        // A popup without a border, so 576x376 is its client area too.
        Frame = CreateWindowW(FrameClass, L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 576, 376, nullptr,
                              nullptr, nullptr, nullptr);
        Installed.CopyShippedData();
        SetSteadyPad(0, 0.25f);
        Instance = Open();
        ASSERT_EQ(Instance->Dispatch(TEffectRequest::EditorOpen, 0, 0, Frame), 1);
        SetForegroundWindow(Frame);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == Frame; }));
    }

    void TearDown() override
    {
        // The instance goes while the editor's parent window still exists. A test may have reset
        // it already, which does no harm.
        Instance.reset();
        DestroyWindow(Frame);
    }

    bool Sounds()
    {
        // Each poll renders 64 more frames, so the sound moves on while the test waits.
        return WaitUntil([&] { return Instance->Render(64)[0].back() > 0.1f; });
    }

    HWND Editor() const { return GetWindow(Frame, GW_CHILD); }

    static int WidthOf(HWND window)
    {
        RECT area{};
        GetClientRect(window, &area);
        return area.right;
    }

    HWND Frame = nullptr;
    std::unique_ptr<TInstance> Instance;
};

TEST_F(EditorOnWindows, AClickOnAPadSounds)
{
    MoveMouse(TopOfFirstPad);
    Mouse({MOUSEEVENTF_LEFTDOWN});
    EXPECT_TRUE(Sounds());
    Mouse({MOUSEEVENTF_LEFTUP});
}

TEST_F(EditorOnWindows, KeysOfTheHostsFrameArriveThroughTheHookAndTheFrameIsResized)
{
    // The focus is on the frame and not on the editor, so the keys are addressed to the host's
    // window. The last check makes sure that the editor has not taken the focus.
    SetFocus(Frame);
    Chord({VK_END});
    EXPECT_TRUE(Sounds());

    Chord({VK_F5});
    EXPECT_EQ(WidthOf(Frame), 802);
    EXPECT_EQ(WidthOf(Editor()), 802);
    EXPECT_EQ(GetFocus(), Frame);
}

TEST_F(EditorOnWindows, TheWindowIsTheSizeThatTheEditorReportsWithTheBrowserAndWithout)
{
    const auto sizeText = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };
    const auto reported = [&] {
        ERect* rect = nullptr;
        Instance->Dispatch(TEffectRequest::EditorGetRect, 0, 0, &rect);
        // The text for a missing rectangle makes the comparison fail readably instead of reading
        // through null.
        return rect ? sizeText(rect->Right - rect->Left, rect->Bottom - rect->Top) : "nothing";
    };
    for (const std::string size : {"576x376", "802x376"}) {
        // F5 switches between the two sizes, and is pressed just when the other one is showing, so
        // the test does not depend on the state in which the editor opens.
        if (reported() != size)
            Chord({VK_F5});
        ASSERT_EQ(reported(), size);
        RECT outer{};
        RECT inner{};
        GetWindowRect(Editor(), &outer);
        GetClientRect(Editor(), &inner);
        EXPECT_EQ(sizeText(outer.right - outer.left, outer.bottom - outer.top), size) << "with its frame";
        EXPECT_EQ(sizeText(inner.right - inner.left, inner.bottom - inner.top), size) << "inside";
    }
}

TEST_F(EditorOnWindows, ADroppedFileIsLoaded)
{
    // The accent checks that a name beyond ASCII survives both the drop and the saved state.
    const std::string file = Installed.WriteSample("Café.wav", std::vector<float>(100, 0.5f));
    TProbeWindow source({.Bounds = {800, 600, 900, 700}});
    MoveMouse({850, 650});
    // The button goes down over the source window, which lies clear of the host's frame, before
    // the drag begins.
    Mouse({MOUSEEVENTF_LEFTDOWN});
    // Eighty pixels to the right is the second pad, whose keys begin with Pad1 because they count
    // from zero.
    DragFiles(*source.Window, {file}, TopOfFirstPad + TPoint{80, 0});
    EXPECT_TRUE(WaitUntil([&] {
        Instance->ProcessBlock(64);
        return TState(Instance->GetChunk()).StringOr("Pad1LayersSampleFile0") == file;
    }));
}

TEST_F(EditorOnWindows, AScreenReaderIsToldThePadsName)
{
    TComPtr<IAccessible> client;
    ASSERT_EQ(AccessibleObjectFromWindow(Editor(), OBJID_CLIENT, __uuidof(IAccessible), client.PutVoid()), S_OK);
    VARIANT child;
    // accHitTest takes screen coordinates, so the point needs no conversion.
    ASSERT_EQ(client->accHitTest(TopOfFirstPad.X, TopOfFirstPad.Y, &child), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(client->get_accName(child, &name), S_OK);
    EXPECT_STREQ(name, L"Pad 1");
    SysFreeString(name);
}

TEST_F(EditorOnWindows, NoWindowClassHookOrTimerOutlivesTheModule)
{
    // Taken while the module is loaded; after the unloading it serves as a mere key for the class
    // lookup. The first lookup proves that the key is right, without which the later failure would
    // mean nothing.
    const HMODULE module = GetModuleHandleW(Widen(Installed.Path).c_str());
    WNDCLASSW description{};
    EXPECT_TRUE(GetClassInfoW(module, L"Kestu", &description));
    MoveMouse(TopOfFirstPad);
    Mouse({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});

    Instance.reset();
    Installed.Unload();
    EXPECT_FALSE(host::TModule::IsLoaded(Installed.Path));
    EXPECT_FALSE(GetClassInfoW(module, L"Kestu", &description));
    EXPECT_TRUE(FileExists(JoinPath(Installed.DataDir, "Kestu.options")));

    // Either would now call code that has gone.
    Chord({VK_END});
    // Goes on for a while, so that a leftover timer would get its chance to fire.
    WaitUntil([until = WindowSystem().Now() + 300] { return WindowSystem().Now() > until; });
}

TEST(WindowsModule, CarriesTheBuildsVersion)
{
    const std::wstring file = Widen(KESTU_MODULE);
    // The size is 0 on failure, and the assertion on the next call then catches it.
    TBytes resource(GetFileVersionInfoSizeW(file.c_str(), nullptr));
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(resource.size()), resource.data()));
    void* text = nullptr;
    UINT size = 0;
    // The text points into the resource's bytes and is not freed separately.
    ASSERT_TRUE(VerQueryValueW(resource.data(), LR"(\StringFileInfo\040904B0\FileVersion)", &text, &size));
    EXPECT_EQ(Narrow(static_cast<const wchar_t*>(text)), GetPluginVersionText());
}

} // namespace
} // namespace kestu::test
