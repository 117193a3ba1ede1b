#include "editor/BrowserFixture.h"
#include "editor/hotkeys/HotKeyCommands.h"

namespace kestu::editor {
namespace {

using namespace platform;
using namespace testing;

constexpr TShiftState WithShift{.Shift = true};
constexpr TShiftState WithCtrl{.Ctrl = true};

class HotKeys : public TBrowserFixture {
protected:
    /// A key, and how things stand after it.
    struct TStep {
        TKeyEvent Press;
        std::string Expected;
    };

    HotKeys() { Window->SetFocus(); }

    void PressInTurn(const std::function<std::string()>& describe, const std::vector<TStep>& steps)
    {
        int number = 0;
        for (const TStep& step : steps) {
            Key(step.Press.Key, step.Press.Shift);
            EXPECT_EQ(describe(), step.Expected) << "step " << number++;
        }
    }

    bool FromHost(TVirtualKey key, std::string_view text = {}) { return Window->HotKeys().HostKeyDown({key}, text); }

    std::string WriteConfig(const std::string& entries)
    {
        return Globals.Folder.Write("Kestu Data/HotkeyConfig.xml", "<Config><Hosts>" + entries + "</Hosts></Config>");
    }
};

TEST_F(HotKeys, SelectPads)
{
    const auto selection = [&] {
        return std::to_string(Effect.PadSelected()) + " of " + std::to_string(Effect.PadMultiSelectCount());
    };
    PressInTurn(selection, {{{'A'}, "3 of 1"},
                            {{'W'}, "15 of 1"},
                            {{'D'}, "12 of 1"},
                            {{'S'}, "0 of 1"},
                            {{vkRight}, "0 of 1"},
                            {{vkF5}, "0 of 1"},
                            {{vkRight}, "1 of 1"},
                            {{vkDown}, "5 of 1"},
                            {{vkLeft}, "4 of 1"},
                            {{vkUp}, "0 of 1"},
                            {{vkNext}, "0 of 1"},
                            {{'A', {.Shift = true, .Ctrl = true}}, "0 of 1"},
                            {{'A', {.Alt = true}}, "0 of 1"},
                            {{'A', WithCtrl}, "0 of 16"},
                            {{'A', WithCtrl}, "0 of 1"}});
    EXPECT_EQ(Window->Width(), 576);
}

TEST_F(HotKeys, CutCopyPasteAndDelete)
{
    LoadLayers(0, 2);
    const auto pads = [&] { return LayerLetters(0) + "|" + LayerLetters(1); };
    PressInTurn(pads, {{{vkDelete}, "ab|"},
                       {{'C', WithCtrl}, "ab|"},
                       {{'D'}, "ab|"},
                       {{'V', WithCtrl}, "ab|ab"},
                       {{'A'}, "ab|ab"},
                       {{vkDelete}, "|ab"},
                       {{'D'}, "|ab"},
                       {{'X', WithCtrl}, "|"},
                       {{'V', WithCtrl}, "|ab"}});

    Desktop.FilesOnClipboard = {WriteSample("z.wav")};
    PressInTurn(pads, {{{'V', WithCtrl}, "|abz"}, {{'2'}, "|abz"}});
    Window->EditContext = ecSamples;
    PressInTurn(pads, {{{vkDelete}, "|az"}});
}

TEST_F(HotKeys, ChooseAndToggleEachLayer)
{
    LoadLayers(0, 8);
    for (int layer = 0; layer < 8; ++layer) {
        Key(static_cast<TVirtualKey>('1' + layer));
        EXPECT_EQ(Layers(0).LayerIndex(), layer);
        const int other = (layer + 4) % 8;
        for (const bool isSelected : {true, false}) {
            Key(static_cast<TVirtualKey>('1' + other), WithShift);
            EXPECT_EQ(Layers(0).GetLayerSelected(other), isSelected) << "layer " << other;
        }
    }
}

TEST_F(HotKeys, SwitchModesAndOptionsAndPlayThePad)
{
    LoadLayers(0, 1);
    Layers(0).SetLayerMode(shared::lmSingle);
    const struct {
        TKeyEvent Press;
        std::function<bool()> Holds;
    } cases[] = {
        {{vkTab}, [&] { return Layers(0).LayerMode() == shared::lmVelocity; }},
        {{vkTab, WithShift}, [&] { return Layers(0).LayerMode() == shared::lmSingle; }},
        {{vkF6}, [&] { return !Options().PreviewOn; }},
        {{vkF7}, [&] { return Options().AutoSelectPad.Get(); }},
        {{vkEnd}, [&] { return Effect.Pads()[0].HasBeenTriggered(); }},
    };
    for (const auto& key : cases) {
        EXPECT_FALSE(key.Holds()) << "before key " << key.Press.Key;
        Key(key.Press.Key, key.Press.Shift);
        EXPECT_TRUE(key.Holds()) << "after key " << key.Press.Key;
    }

    for (const TVirtualKey key : {vkF9, vkF10}) {
        Key(key);
        EXPECT_TRUE(Window->MainPage().IsShowing());
        EXPECT_EQ(TakeMessage(), "");
    }
}

TEST_F(HotKeys, WalkThroughNeighbouringSamplesAndKits)
{
    LoadLayers(0, 3);
    for (const char* kit : {"3.dkt", "2.dkt", "1.dkt"}) {
        Effect.SaveDrumKitSimple(Globals.Folder / kit);
        Effect.DeleteSample(0, Layers(0).SampleCount() - 1);
    }
    PressInTurn([&] { return LayerLetters(0); }, {{{'N', WithShift}, "ab"},
                                                  {{vkRightBracket, WithCtrl}, "abc"},
                                                  {{'B', WithShift}, "ab"},
                                                  {{vkLeftBracket, WithCtrl}, "a"},
                                                  {{'N'}, "b"},
                                                  {{'N'}, "c"},
                                                  {{'B'}, "b"}});
}

TEST_F(HotKeys, TheStatusLineNamesTheNeighbouringSampleOnceItHasArrived)
{
    LoadLayers(0, 3);
    Effect.DeleteSample(0, 2);
    Effect.DeleteSample(0, 1);
    Click(PadControl(0));
    ASSERT_EQ(StatusText(), "a.wav");
    PressInTurn(
        [&] {
            Tick();
            return StatusText();
        },
        {{{'N'}, "b.wav"}, {{'N'}, "c.wav"}, {{'B'}, "b.wav"}});

    Window->StatusLine().SetMouseOverInfo("Options Menu");
    Key('N');
    Tick();
    EXPECT_EQ(StatusText(), "c.wav");
}

TEST_F(HotKeys, WalkThroughTheBrowser)
{
    for (const int frames : {101, 102, 103})
        WriteSample("Sounds/Sub/" + std::to_string(frames) + ".wav", frames);
    AddRoot("Sounds");
    const auto state = [&] {
        std::string text = std::to_string(Rows().size()) + " rows";
        for (const std::string& row : SelectedRows())
            text += ", " + row;
        return text + ", heard " + std::to_string(AuditionedFrames());
    };
    PressInTurn(state, {{{vkDown}, "2 rows, Sounds, heard 0"},
                        {{vkDown}, "2 rows, Sub, heard 0"},
                        {{vkRight}, "5 rows, Sub, heard 0"},
                        {{vkDown}, "5 rows, 101.wav, heard 101"},
                        {{vkDown, WithShift}, "5 rows, 101.wav, 102.wav, heard 101"},
                        {{vkUp, WithShift}, "5 rows, 101.wav, heard 101"},
                        {{vkNext}, "5 rows, 103.wav, heard 103"},
                        {{vkUp, WithShift}, "5 rows, 103.wav, 102.wav, heard 103"},
                        {{vkRight}, "5 rows, 102.wav, heard 102"},
                        {{vkUp}, "5 rows, 101.wav, heard 101"},
                        {{vkLeft}, "5 rows, Sub, heard 101"},
                        {{vkLeft}, "2 rows, Sub, heard 101"},
                        {{vkPrior}, "2 rows, Sounds, heard 101"}});
}

TEST_F(HotKeys, EnterLoadsTheBrowsersSelectionAndShiftEnterReplaces)
{
    WriteSample("Sounds/x.wav");
    WriteSample("Sounds/y.wav");
    LoadLayers(0, 1);
    Effect.SaveDrumKitSimple(Globals.Folder / "Sounds/Kit.dkt");
    LoadLayers(1, 2);
    Effect.ExportCell(Globals.Folder / "Sounds/Cell.cel", 1);
    Effect.ResetParameters();
    AddRoot("Sounds");

    const struct {
        const char* Row;
        TShiftState Keys;
        const char* Layers;
        TEditContext Context;
    } cases[] = {{"Sounds", {}, "", ecNone},     {"x.wav", {}, "x", ecSamples},  {"y.wav", WithShift, "y", ecSamples},
                 {"x.wav", {}, "yx", ecSamples}, {"Cell.cel", {}, "ab", ecPads}, {"Kit.dkt", WithShift, "ab", ecNone},
                 {"Kit.dkt", {}, "a", ecPads}};
    for (const auto& load : cases) {
        ClickRow(load.Row, WithCtrl);
        Key(vkReturn, load.Keys);
        EXPECT_EQ(LayerLetters(0), load.Layers) << load.Row;
        EXPECT_EQ(Window->EditContext, load.Context) << load.Row;
        Tree().SelectNone();
    }
}

TEST_F(HotKeys, TextForADialogOrMenuRunsNoCommandHoweverItArrives)
{
    WriteConfig(R"(<HostConfig HostName="" HookLevel="1"/>)");
    Desktop.Foreground = HostWindow;
    Reopen();
    Window->SetFocus();

    Key(vkF2);
    Key('A', WithCtrl);
    Type("sad");
    Key(vkF6);
    EXPECT_TRUE(FromHost('D', "d"));
    EXPECT_TRUE(FromHost(vkNone, "!"));
    EXPECT_TRUE(FromHost(vkReturn));
    EXPECT_EQ(Effect.Pads()[0].PadName(), "sadd!");

    AddRoot("Sounds");
    RightClick(Tree());
    FromHost(vkF6);
    EXPECT_TRUE(FromHost(vkEscape));
    EXPECT_FALSE(IsMenuOpen());

    WhenModal([&](TForm&) {
        Key(vkF6);
        FromHost('S', "s");
        EXPECT_TRUE(FromHost(vkEscape));
        EXPECT_EQ(TForm::TopModal(), nullptr);
    });
    RightClick(Tree());
    ChooseMenuItem({"Folders..."});

    EXPECT_EQ(Effect.PadSelected(), 0);
    EXPECT_TRUE(Options().PreviewOn);
}

TEST_F(HotKeys, OnePressRunsItsCommandOnce)
{
    WriteConfig(R"(<HostConfig HostName="" HookLevel="1"/>)");
    Desktop.Foreground = HostWindow;
    Reopen();
    Window->SetFocus();
    Key('D');
    EXPECT_EQ(Effect.PadSelected(), 1) << "seen by the hook, and bound for the window";

    Tick();
    Desktop.Foreground = NoWindow;
    for (const int pad : {2, 3}) {
        EXPECT_TRUE(FromHost('D'));
        Key('D');
        EXPECT_EQ(Effect.PadSelected(), pad) << "forwarded by the host, which then lets it through";
    }
}

TEST_F(HotKeys, APressThatArrivesTwiceCountsOnceAroundADialog)
{
    const auto pressTwice = [&](TVirtualKey key, std::string_view text) {
        FromHost(key, text);
        text.empty() ? Key(key) : Type(text);
    };
    WriteSample("Sounds/k.wav");
    Globals.Folder.Write("Sounds/z.dkt", "no kit");
    AddRoot("Sounds");
    Key(vkDown);
    Key(vkDown);
    pressTwice(vkReturn, "");
    Tick();
    EXPECT_NE(TakeMessage(), "") << "the Enter that raised the message does not dismiss it";

    Key(vkDown);
    Key(vkF2);
    pressTwice('O', "o");
    pressTwice('O', "o");
    pressTwice(vkReturn, "");
    EXPECT_EQ(Effect.Pads()[0].PadName(), "oo");
    EXPECT_EQ(LayerLetters(0), "") << "the Enter that closed the dialog does not load the browser's file";
    Tick();
    Key(vkReturn);
    EXPECT_EQ(LayerLetters(0), "k");
}

TEST_F(HotKeys, TheHostKeepsKeysThatMeanNothingHere)
{
    for (const TVirtualKey key : {vkShift, vkControl, vkSpace, vkNone})
        EXPECT_FALSE(FromHost(key)) << key;
    EXPECT_TRUE(FromHost(vkMenu));

    Options().HotKeysEnabled = false;
    Options().NotifyOptionsChanged();
    Key('D');
    EXPECT_EQ(Effect.PadSelected(), 0);
}

TEST_F(HotKeys, TheHookFollowsTheEditorInFrontAndOutlivesEachOfThem)
{
    WriteConfig(R"(<HostConfig HostName="" HookLevel="1"/>)");
    Reopen();
    const TWindowHandle otherFrame = Desktop.AddForeignWindow({.Bounds = {0, 0, 900, 400}});
    instrument::TMasterEffect otherEffect;
    auto other = std::make_unique<TEditorWindow>(otherEffect);
    ASSERT_TRUE(other->ShowInside(otherFrame));
    other->PostCreateSetup();
    const auto pressIn = [&](TWindowHandle frame) {
        Desktop.Foreground = frame;
        Tick();
        Key('S');
        return std::pair(Effect.PadSelected(), otherEffect.PadSelected());
    };

    EXPECT_EQ(pressIn(HostWindow), std::pair(4, 0));
    EXPECT_EQ(pressIn(NoWindow), std::pair(4, 0));
    EXPECT_EQ(pressIn(otherFrame), std::pair(4, 4));

    other.reset();
    Desktop.Foreground = HostWindow;
    Key('S');
    EXPECT_EQ(Effect.PadSelected(), 8);
}

TEST_F(HotKeys, TheConfigurationsBestEntryWinsWhateverItsPlace)
{
    const TWindowHandle frame = Desktop.AddForeignWindow({.Parent = HostWindow, .ClassName = "C", .Caption = "T"});
    const TWindowHandle editor = Desktop.AddForeignWindow({.Parent = frame});
    const auto find = [&](const std::string& file) {
        const TKeyHookTarget target = TKeyboardHookConfig::FindKeyHookTarget("H", 7, editor, file);
        EXPECT_EQ(target.UseKeyHook, target.Handle != NoWindow);
        return std::pair(target.ConfigID, target.Handle);
    };
    EXPECT_THAT(find(Globals.Folder / "none.xml"), Pair("Error: No Config File", NoWindow));
    EXPECT_THAT(find(WriteConfig("<HostConfig")), Pair("Error", NoWindow));
    EXPECT_THAT(find(FromStoredPath(KESTU_SHIPPED_DATA "/HotkeyConfig.xml")), Pair("No Config Match", NoWindow));

    // Each case adds an entry behind those before it.
    const struct {
        const char* Attributes;
        const char* ConfigID;
        TWindowHandle Target;
    } cases[] = {
        {R"(HostName="H" WindowText="T")", "No Config Match", NoWindow},
        {R"(HostName="h")", "No Config Match", NoWindow},
        {R"(HostName="H" ConfigID="name" HookLevel="x")", "name", editor},
        {R"(HostName="H" ConfigID="later")", "name", editor},
        {R"(HostName="H" WindowClass="C" ConfigID="both" HookLevel="2")", "both", HostWindow},
        {R"(HostName="H" HostVersion="8" ConfigID="other")", "both", HostWindow},
        {R"(HostName="H" HostVersion="7" ConfigID="version" UseKeyHook="FALSE")", "version", NoWindow},
        {R"(WindowClass="C" ConfigID="class" UseKeyHook="maybe")", "class", NoWindow},
        {R"(WindowClass="C" WindowText="T" ConfigID="text" UseKeyHook="1" HookLevel="1")", "text", frame},
    };
    std::string entries;
    for (const auto& entry : cases) {
        entries += std::string("<HostConfig ") + entry.Attributes + "/>";
        EXPECT_THAT(find(WriteConfig(entries)), Pair(entry.ConfigID, entry.Target)) << entry.Attributes;
    }
}

} // namespace
} // namespace kestu::editor
