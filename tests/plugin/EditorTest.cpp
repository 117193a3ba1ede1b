/*
 * Runs the plugin's editor on a headless desktop and talks to the instance through its dispatcher,
 * as a host does. The fixture's static callback plays the host: it answers requests, records the
 * start and end of edits, and runs an action that a test has set for a kind of request, which lets
 * tests act in the middle of a call. The first tests cover size, opening, idle calls, keys and
 * dialogs. The later ones close the editor or the whole instance during a gesture, menu, dialog,
 * kit load or resize, and then check that a new editor works.
 */
#include "plugin/Editor.h"

#include "editor/EditorWindow.h"
#include "editor/browser/Browser.h"
#include "forms/FormDriver.h"
#include "platform/vst/VstKeys.h"
#include "platform/vst/VstText.h"
#include "plugin/Entry.h"
#include "plugin/Plugin.h"
#include "support/KitFixtures.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

#include <future>

namespace kestu::plugin {

using namespace std::chrono_literals;

namespace {

using namespace platform;

constexpr TVstKey KeyF5{44};

/// A host with one instance, whose editor it shows on a headless desktop.
class HostedEditor : public testing::Test, protected test::TFormDriver {
protected:
    HostedEditor()
    {
        // Set before Start(), because the instance's requests arrive in a static function that
        // finds the fixture through this pointer.
        Current = this;
        shared::GetGlobals().Options.AddSampleDir("Samples", Globals.Folder.MakeFolder("Samples"));
        Start("Some Host", 1);
    }
    ~HostedEditor() override { CloseInstance(); }

    void Start(const std::string& product, int version)
    {
        // The old instance goes first, and the new host's name and version are in place before
        // CreateEffect, which may already ask for them. References from Plugin(), Engine() or
        // Window() do not survive this call.
        CloseInstance();
        fProduct = product;
        fVersion = version;
        fEffect = CreateEffect(Callback);
    }
    void CloseInstance()
    {
        // The pointer is cleared before the request goes out, so a second close, such as the
        // destructor's after a test that closed the instance itself, does nothing.
        if (AEffect* effect = std::exchange(fEffect, nullptr))
            effect->Dispatcher(effect, static_cast<std::int32_t>(TEffectRequest::Close), 0, 0, nullptr, 0);
    }

    std::intptr_t Ask(TEffectRequest request, void* ptr = nullptr, int index = 0, int value = 0, float opt = 0)
    {
        return fEffect->Dispatcher(fEffect, static_cast<std::int32_t>(request), index, value, ptr, opt);
    }
    bool OpenIn(TWindowHandle frame)
    {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the interface passes window handles as pointers.
        const bool opened = Ask(TEffectRequest::EditorOpen, reinterpret_cast<void*>(frame)) == 1;
        // The form driver works on the attached window, so each successful opening attaches the
        // current one.
        if (opened)
            Attach(*Window());
        return opened;
    }
    bool OpenEditor() { return OpenIn(HostWindow); }
    void CloseEditor() { Ask(TEffectRequest::EditorClose); }
    void Idle() { Ask(TEffectRequest::EditorIdle); }
    bool Forward(int character, TVstKey key = TVstKey::None, int modifiers = 0)
    {
        // The character travels as the index, the key as the value and the modifiers as the float.
        // An answer of 1 means that the editor took the key.
        return Ask(TEffectRequest::EditorKeyDown, nullptr, character, static_cast<int>(key),
                   static_cast<float>(modifiers)) == 1;
    }
    TRect Rect()
    {
        // The plugin answers with a pointer to a rectangle of its own, so the request carries the
        // address of a pointer.
        ERect* rect = nullptr;
        EXPECT_EQ(Ask(TEffectRequest::EditorGetRect, &rect), 1);
        return {rect->Left, rect->Top, rect->Right, rect->Bottom};
    }

    AEffect* Effect() const { return fEffect; }
    APlugin& Plugin() const { return static_cast<APlugin&>(*AudioEffect::Of(fEffect)); }
    instrument::TMasterEffect& Engine() const { return Plugin().MasterEffect(); }
    editor::TEditorWindow* Window() const { return Plugin().OwnEditor().Window(); }

    /// Writes a kit that puts this file on the first pad.
    std::string WriteKit(const std::string& name, const std::string& sampleFile) const
    {
        shared::TAutoFile kit;
        kit.AddBoolean("DrumKitInfoLoaded", true);
        kit.AddString("DrumKitInfoFilename", Globals.Folder / name);
        kit.AddString("Pad0LayersSampleFile0", sampleFile);
        kit.SaveToFile(Globals.Folder / name);
        return Globals.Folder / name;
    }

    test::TScopedGlobals Globals;
    // Must stay below Globals, whose folder it is written to. It lies under the "Samples" folder
    // that the constructor registers, where the browser finds it.
    const std::string Sample = Globals.Folder.Write("Samples/Drums/Kick.wav", test::SteadyWave(0.5f));
    /// Runs once, at the instance's next request of that kind.
    std::map<THostRequest, std::function<void()>> WhenAsked;
    // In order of arrival. A test that runs several cases empties it between them.
    std::vector<THostRequest> Gestures;

private:
    static std::intptr_t Callback(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void* ptr, float)
    {
        const auto request = static_cast<THostRequest>(opcode);
        // Recorded before the action below runs, so an edit's start is kept even when that action
        // closes the instance.
        if (request == THostRequest::BeginEdit || request == THostRequest::EndEdit)
            Current->Gestures.push_back(request);
        // Taken out of the map before it runs, so an action that causes the same request again is
        // not run twice. An empty map afterwards proves that the request came.
        if (const auto action = Current->WhenAsked.extract(request))
            action.mapped()();
        switch (request) {
        case THostRequest::GetVstVersion: return VstInterfaceVersion;
        case THostRequest::GetVendorVersion: return Current->fVersion;
        case THostRequest::GetProductString: WriteVstText(Current->fProduct, {static_cast<char*>(ptr), 64}); return 1;
        case THostRequest::SizeWindow: return 1;
        default: return 0;
        }
    }

    static inline HostedEditor* Current = nullptr;
    std::string fProduct;
    int fVersion = 0;
    AEffect* fEffect = nullptr;
};

TEST_F(HostedEditor, KnowsItsSizeBeforeItFirstOpens)
{
    // The first two rows show the widths without and with the browser. The last two lie on either
    // side of a version limit: with the browser hidden, 8199 still gets the wide 802 and 8200 the
    // narrow 576.
    const struct {
        const char* Host;
        int Version;
        bool Browser;
        int Width;
    } cases[] = {{"Some Host", 1, false, 576},
                 {"Some Host", 1, true, 802},
                 {"Cubase VST", 8199, false, 802},
                 {"Cubase VST", 8200, false, 576}};
    for (const auto& row : cases) {
        Start(row.Host, row.Version);
        Engine().SetBrowserIsVisible(row.Browser);
        EXPECT_EQ(Rect(), (TRect{0, 0, row.Width, 376})) << row.Host << " " << row.Version;
    }
}

TEST_F(HostedEditor, OpensNestAndAStrayCloseCountsForNothing)
{
    // Neither call has an editor to act on yet.
    CloseEditor();
    Idle();
    EXPECT_FALSE(OpenIn(NoWindow));
    ASSERT_TRUE(OpenEditor());
    const TWindowHandle first = Window()->Handle();
    EXPECT_EQ(Desktop.ParentOf(first), HostWindow);
    ASSERT_TRUE(OpenEditor());
    // Two opens need two closes. Had the stray close above been counted, the count would reach
    // zero here and the window would be gone.
    CloseEditor();
    // Finding just the first window also shows that the second opening made no other.
    ASSERT_THAT(Desktop.VisibleWindows(), testing::ElementsAre(Desktop.Find(first)));
    EXPECT_TRUE(Engine().IsGuiVisible());

    CloseEditor();
    EXPECT_THAT(Desktop.VisibleWindows(), testing::IsEmpty());
    EXPECT_FALSE(Engine().IsGuiVisible());
}

TEST_F(HostedEditor, OpensAfreshWhenTheHostDestroyedItsFrameWithoutAWord)
{
    const TWindowHandle doomed = Desktop.AddForeignWindow({.Bounds = {0, 0, 900, 400}});
    ASSERT_TRUE(OpenIn(doomed));
    // The frame goes without an EditorClose request, so the editor has to find out for itself.
    Desktop.DestroyForeignWindow(doomed);
    Idle();
    EXPECT_FALSE(Forward(0, KeyF5));

    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(Desktop.ParentOf(Window()->Handle()), HostWindow);
    // One close is enough, so the opening in the lost frame no longer counts.
    CloseEditor();
    EXPECT_THAT(Desktop.VisibleWindows(), testing::IsEmpty());
}

TEST_F(HostedEditor, InCubaseItsSetUpWaitsForTheFirstIdleCall)
{
    Start("Cubase VST", 8200);
    ASSERT_TRUE(OpenEditor());
    // The opening has been reported as a success, yet until the idle call the engine counts the
    // editor as hidden and keys go back to the host.
    EXPECT_FALSE(Engine().IsGuiVisible());
    EXPECT_FALSE(Forward(0, KeyF5));
    Idle();
    EXPECT_TRUE(Engine().IsGuiVisible());
    EXPECT_TRUE(Forward(0, KeyF5));
}

TEST_F(HostedEditor, RepaintsInTheFiveIdleCallsAfterOpeningAndAfterAResize)
{
    const auto repaintingCalls = [&] {
        // Lets pending work finish first, so that the blits counted come from the idle calls.
        Advance();
        int count = 0;
        // Eight calls are three more than expected, so a repaint that went on too long would be
        // counted too.
        for (int call = 0; call < 8; ++call) {
            WindowOf(*Window()).Blits.clear();
            Idle();
            count += WindowOf(*Window()).Blits.empty() ? 0 : 1;
        }
        return count;
    };
    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(repaintingCalls(), 5);
    Engine().Host().SizeWindow(802, 376);
    EXPECT_EQ(repaintingCalls(), 5);
}

TEST_F(HostedEditor, GrowsWhenARestoredStateShowsTheBrowser)
{
    Engine().SetBrowserIsVisible(true);
    TBytes state = Engine().GetChunk();
    Engine().SetBrowserIsVisible(false);
    ASSERT_TRUE(OpenEditor());
    ASSERT_EQ(Window()->Width(), 576);

    // The action does nothing; its disappearance from the map shows that the plugin asked the host
    // to resize.
    WhenAsked[THostRequest::SizeWindow] = [] {};
    Ask(TEffectRequest::SetChunk, state.data(), 0, static_cast<int>(state.size()));
    Advance(100ms);
    EXPECT_EQ(Window()->Width(), 802);
    EXPECT_THAT(WhenAsked, testing::IsEmpty()) << "the host's frame must grow too";
}

TEST_F(HostedEditor, AnIdleCallFromInsideTheHostsCallbackDeliversNothing)
{
    ASSERT_TRUE(OpenEditor());
    WhenAsked[THostRequest::SizeWindow] = [&] {
        // Cleared right before the nested call, so that any blit found afterwards is its doing.
        WindowOf(*Window()).Blits.clear();
        Idle();
        EXPECT_THAT(WindowOf(*Window()).Blits, testing::IsEmpty());
    };
    EXPECT_TRUE(Forward(0, KeyF5));
    // Shows that the callback ran. Without this the test would also pass if the key had caused no
    // resize.
    EXPECT_THAT(WhenAsked, testing::IsEmpty());
}

TEST_F(HostedEditor, KeepsTheBrowsersTreeForItsNextWindow)
{
    // With this host the set-up waits for an idle call, which lets the test close a window that
    // was never set up.
    Start("Cubase VST", 8200);
    Engine().SetBrowserIsVisible(true);
    ASSERT_TRUE(OpenEditor());
    Idle();
    for (const TVstKey key : {TVstKey::Down, TVstKey::Down, TVstKey::Right, TVstKey::Down})
        Forward(0, key);
    ASSERT_EQ(Window()->Browser().Tree().SelectedFile(), Sample);
    CloseEditor();

    // A window that was never set up has no tree to leave behind.
    ASSERT_TRUE(OpenEditor());
    CloseEditor();
    ASSERT_TRUE(OpenEditor());
    Idle();
    EXPECT_EQ(Window()->Browser().Tree().SelectedFile(), Sample);
}

TEST(HostKeys, BecomeVirtualKeys)
{
    // A key code goes before the character: 'q' with F5 gives 0x74. A key without a translation
    // gives 0 and does not fall back on the character, as the last row shows. 0x141 is refused
    // although its low byte is 'A'.
    const struct {
        std::int32_t Character;
        TVstKey Key;
        int Expected;
    } cases[] = {
        {'q', TVstKey::None, 'Q'},    {'Q', TVstKey::None, 'Q'},  {'7', TVstKey::None, '7'},
        {']', TVstKey::None, 0xDD},   {'.', TVstKey::None, 0},    {0x141, TVstKey::None, 0},
        {'q', KeyF5, 0x74},           {0, TVstKey::Enter, 0x0D},  {0, TVstKey::PageUp, 0x21},
        {0, TVstKey::PageDown, 0x22}, {0, TVstKey::Delete, 0x2E}, {0, TVstKey::Numpad9, 0x69},
        {0, TVstKey::Divide, 0x6F},   {0, TVstKey::F12, 0x7B},    {0, TVstKey::Alt, 0x12},
        {'=', TVstKey::Equals, 0},    {'q', TVstKey{200}, 0},
    };
    for (const auto& row : cases)
        EXPECT_EQ(VstKeyCodeToVirtualKey({row.Character, static_cast<std::uint8_t>(row.Key), 0}), row.Expected)
            << "character " << row.Character << ", key " << static_cast<int>(row.Key);
}

TEST_F(HostedEditor, TakesItsHotKeysAndLeavesTheHostTheRest)
{
    EXPECT_FALSE(Forward('d'));
    ASSERT_TRUE(OpenEditor());
    EXPECT_TRUE(Forward('d'));
    EXPECT_EQ(Engine().PadSelected(), 1);
    EXPECT_TRUE(Forward('a', TVstKey::None, kmControl));
    EXPECT_EQ(Engine().PadMultiSelectCount(), 16);

    // Space, the Command combination and the release of a key go back to the host, even the
    // release of 'd', whose press was taken.
    EXPECT_FALSE(Forward(' ', TVstKey::Space));
    EXPECT_FALSE(Forward('s', TVstKey::None, kmCommand));
    EXPECT_EQ(Ask(TEffectRequest::EditorKeyUp, nullptr, 'd'), 0);
}

TEST_F(HostedEditor, ADialogThatAKeyOpenedDoesNotHoldUpTheAudioThread)
{
    Engine().LoadDrumKit(WriteKit("A.dkt", Sample));
    // This kit lies beside the first and names a file that was not written, so stepping on to it
    // brings up a dialog.
    WriteKit("B.dkt", Globals.Folder / "Gone.wav");
    ASSERT_TRUE(OpenEditor());
    // Declared outside the handler, because a future from std::async waits in its destructor.
    // Inside, that wait would come while the dialog is still open.
    std::future<void> delivery;
    WhenModal([&](TForm&) {
        delivery = std::async(std::launch::async, [&] {
            VstEvents none;
            Ask(TEffectRequest::ProcessEvents, &none);
        });
        // The time limit turns a blocked audio thread into a failure while the dialog is still up.
        EXPECT_EQ(delivery.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    });
    EXPECT_TRUE(Forward(']', TVstKey::None, kmControl));
    // The future is valid only if the dialog appeared and its handler ran.
    EXPECT_TRUE(delivery.valid());
}

TEST_F(HostedEditor, AMissingFileThatARestoreAsksAboutDoesNotHoldUpTheAudioThread)
{
    Engine().LoadDrumKit(WriteKit("A.dkt", Sample));
    ASSERT_TRUE(OpenEditor());
    Ask(TEffectRequest::SwitchOn, nullptr, 0, 1);
    shared::TAutoFile state;
    state.AddBoolean("DrumKitInfoLoaded", true);
    state.AddString("Pad0LayersSampleFile0", Globals.Folder / "Gone.wav");
    TBytes chunk;
    state.SaveToMemoryStream(chunk);

    std::future<void> block;
    WhenModal([&](TForm& dialog) {
        EXPECT_THAT(dialog.Caption(), testing::StartsWith("File Not Found"));
        // Stands in for the audio thread with a whole turn, the events and then 64 frames, while
        // SetChunk below is still held up by the dialog.
        block = std::async(std::launch::async, [&] {
            VstEvents none;
            Ask(TEffectRequest::ProcessEvents, &none);
            std::vector<float> left(64);
            std::vector<float> right(64);
            float* outputs[] = {left.data(), right.data()};
            Effect()->ProcessReplacing(Effect(), nullptr, outputs, 64);
        });
        EXPECT_EQ(block.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    });
    Ask(TEffectRequest::SetChunk, chunk.data(), 0, static_cast<int>(chunk.size()));
    EXPECT_TRUE(block.valid());
}

/// The parameter says whether the host closes the whole instance, or only the editor.
class ClosedMidway : public HostedEditor, public testing::WithParamInterface<bool> {
protected:
    ClosedMidway()
    {
        Engine().LoadDrumKit(WriteKit("A.dkt", Sample));
        OpenEditor();
        Advance(100ms);
    }

    void Interrupt()
    {
        // Counted so that ExpectACleanEnd() can tell an interruption that never came, or came
        // twice, from a good run.
        ++fInterruptions;
        GetParam() ? CloseInstance() : CloseEditor();
    }

    /// Nothing is left on the screen, and a new editor works.
    void ExpectACleanEnd()
    {
        EXPECT_EQ(std::exchange(fInterruptions, 0), 1);
        // Gives timers that outlived the editor the time to fire and do their harm before the
        // checks.
        Advance(1000ms);
        EXPECT_THAT(Desktop.VisibleWindows(), testing::IsEmpty());
        EXPECT_EQ(Desktop.CapturingWindow(), nullptr);
        // A closed instance must be replaced before Engine() can be used again.
        if (GetParam())
            Start("Some Host", 1);
        EXPECT_FALSE(Engine().IgnoreAutoSelect());
        EXPECT_FALSE(Engine().IsDrumKitLoading());
        ASSERT_TRUE(OpenEditor());
        // With pad 0 selected, the step to pad 1 below proves that the key arrived. The new editor
        // stays open, and the tests that loop go on with it.
        Engine().SelectPad(0);
        Advance(100ms);
        EXPECT_TRUE(Forward('d'));
        EXPECT_EQ(Engine().PadSelected(), 1);
        Engine().SelectPad(0);
    }

private:
    int fInterruptions = 0;
};

TEST_P(ClosedMidway, AKnobsGestureGetsItsEnd)
{
    for (const THostRequest moment : {THostRequest::BeginEdit, THostRequest::Automate, THostRequest::EndEdit}) {
        WhenAsked[moment] = [&] { Interrupt(); };
        DragBy(Find("VolKnob"), 0, 30);
        // The start is followed by one end whichever request the close fell into. Emptying the
        // list readies it for the next moment.
        EXPECT_THAT(std::exchange(Gestures, {}), testing::ElementsAre(THostRequest::BeginEdit, THostRequest::EndEdit))
            << "closed in request " << static_cast<int>(moment);
        ExpectACleanEnd();
    }

    // Here the close comes between two mouse events and not inside a request, so the close itself
    // must end the edit. The move and release that follow find no editor.
    Press(Find("VolKnob"));
    MoveBy(0, 10);
    Interrupt();
    EXPECT_THAT(Gestures, testing::ElementsAre(THostRequest::BeginEdit, THostRequest::EndEdit));
    MoveBy(0, 10);
    Release();
    ExpectACleanEnd();
}

TEST_P(ClosedMidway, ADragOfAPadDropsNothing)
{
    for (const TShiftState keys : {TShiftState{}, TShiftState{.Ctrl = true}, TShiftState{.Alt = true}}) {
        // Loaded in each turn, because an instance started after a close has no kit.
        Engine().LoadDrumKit(Globals.Folder / "A.dkt");
        Press(Find("Pad0"), {30, 20}, mbLeft, keys);
        for (int step = 0; step < 8; ++step)
            MoveBy(10, 0);
        Interrupt();
        Release();
        ExpectACleanEnd();
        // The kit fills just the first pad, so a sample here could only have come from the drop.
        EXPECT_EQ(Engine().Pads()[1].LayerManager().SampleCount(), 0);
    }
}

TEST_P(ClosedMidway, AMenuGoesWithIt)
{
    Click("MenuButton");
    // Choosing the first item opens a second level, so the close has two menu levels to take down.
    ChooseMenuItem({MenuCaptions().front()});
    ASSERT_EQ(Window()->Menu()->LevelCount(), 2);
    Interrupt();
    ExpectACleanEnd();
}

TEST_P(ClosedMidway, AModalDialogGoesWithIt)
{
    for (const auto& [button, item] :
         {std::pair("BankSelectButton", "Preferences..."), std::pair("DrumKitButton", "Save Drum Kit...")}) {
        WhenModal([&](TForm& dialog) {
            Interrupt();
            // The dialog must be closed as soon as the interruption returns, while its own handler
            // is still running.
            EXPECT_FALSE(dialog.IsOpen());
        });
        Click(button);
        ChooseMenuItem({item});
        Advance();
        ExpectACleanEnd();
    }
}

TEST_P(ClosedMidway, AKitLoadAsksNoMoreQuestions)
{
    // Both regions name missing files, so an undisturbed load would ask twice. The first question
    // closes the editor or the instance, and a second would meet the handler that fails the test.
    const std::string kit =
        Globals.Folder.Write("Holes.sfz", "<region> key=36 sample=a.wav <region> key=37 sample=b.wav");
    WhenModal([&](TForm&) { Interrupt(); });
    WhenModal([&](TForm& dialog) { ADD_FAILURE() << "Still asked: " << dialog.Caption(); });
    DropFiles(Find("Pad0"), {kit});
    Advance();
    ExpectACleanEnd();

    // This half closes in the middle of a load that has no questions to ask, from the request to
    // update the display.
    WhenAsked[THostRequest::UpdateDisplay] = [&] { Interrupt(); };
    DropFiles(Find("Pad0"), {Globals.Folder / "A.dkt"});
    Advance();
    ExpectACleanEnd();
}

TEST_P(ClosedMidway, AResizeGoesNoFurther)
{
    // The close happens while the editor is still waiting for the host's answer to its own resize
    // request.
    WhenAsked[THostRequest::SizeWindow] = [&] { Interrupt(); };
    Forward(0, KeyF5);
    ExpectACleanEnd();
}

// Runs each of these tests twice, as "Editor" for false and "Instance" for true.
INSTANTIATE_TEST_SUITE_P(, ClosedMidway, testing::Bool(),
                         [](const auto& run) { return run.param ? "Instance" : "Editor"; });

} // namespace
} // namespace kestu::plugin
