/*
 * Works the options dialog as a user would and checks the settings, the lists and the editors that
 * depend on them. The dialog is modal, so the steps are handed over first and run while the call
 * that shows it is still waiting. Most checks then read the options after the dialog has closed,
 * where Cancel must have changed nothing and Apply must have stored the edits.
 */
#include "editor/options/OptionsForm.h"
#include "editor/BrowserFixture.h"
#include "forms/CheckBox.h"
#include "forms/ListBox.h"
#include "forms/Memo.h"

namespace kestu::editor {
namespace {

using namespace forms;
using namespace shared;
using namespace testing;

class OptionsDialog : public TBrowserFixture {
protected:
    /// Opens the dialog, works it, and leaves by the button.
    void Work(TOptionsPage page, const std::function<void()>& steps, const std::string& button = "Apply")
    {
        // This must come before ShowOptionsForm, which returns only once the dialog has been left;
        // the steps could not run after it.
        WhenModal([&](TForm&) {
            steps();
            Click(button);
        });
        ShowOptionsForm(*Window, page);
    }

    void ShowTab(std::string_view caption) { ClickTab(Find<TPageControl>(), caption); }
    void ClickLine(int index) { ClickAt(Find<TListBox>(), Find<TListBox>().ItemRect(index).Center()); }

    void AddEntry(const std::string& path)
    {
        // The handler stays in place until the next call replaces it. An empty path stands for a
        // cancelled file dialog.
        Desktop.OnChoose = [path](const auto&) { return path; };
        Click("Add New");
    }
};

TEST_F(OptionsDialog, EachSwitchShowsItsOptionAndChangesItOnlyOnApply)
{
    // The pairs hold references, so the checks below read the live options and not copies taken
    // here.
    const std::pair<const char*, TRelaxed<bool>&> cases[] = {
        {"One click triggers pad", Options().OneClickTriggersPad},
        {"Normalise samples on load", Options().NormaliseSamples},
        {"Browser visible by default", Options().BrowserDefaultsOpen},
        {"Enable MIDI Thru", Options().MidiThru},
        {"Send MIDI From Mouse Input", Options().SendMidiFromMouseInput},
        {"Mute Drum Pad On Mouse Up", Options().MuteDrumPadOnMouseUp},
        {"Invert drum pads", Options().InvertDrumPads},
    };
    for (const auto& option : cases) {
        SCOPED_TRACE(option.first);
        const bool before = option.second;
        const auto toggle = [&] {
            EXPECT_EQ(Find<TCheckBox>(option.first).Checked(), before);
            Click(option.first);
        };
        // The second pass expects the old state in the check box once more, which shows that
        // Cancel left nothing behind in the dialog either.
        Work(opGeneral, toggle, "Cancel");
        EXPECT_EQ(option.second, before);
        Work(opGeneral, toggle);
        EXPECT_EQ(option.second, !before);
    }
}

TEST_F(OptionsDialog, ChoicesAreAppliedAndShownAgain)
{
    const char* const sinc = "High Quality (Sinc Interpolation)";
    Work(opGeneral, [&] {
        SaveScreenshot("options-general");
        EXPECT_TRUE(Find<TRadioButton>("When required").Checked());
        Click("Never");
        Click(sinc);
        Choose(Find<TComboBox>(), "Twelve");
        ShowTab("Hotkeys");
        Click("Disable");
    });
    // This pass ends with Apply as well, so the values checked below have also survived being
    // shown and stored again.
    Work(opGeneral, [&] { EXPECT_EQ(Find<TComboBox>().Text(), "Twelve"); });
    EXPECT_EQ(Options().EmbedSamples, esNever);
    EXPECT_EQ(Options().SampleLoadQuality, slHighQuality);
    // The choice counts stereo pairs: "Twelve" is stored as 24 outputs.
    EXPECT_EQ(Options().DefaultNumberOfOutputs, 24);
    EXPECT_FALSE(Options().HotKeysEnabled);

    Options().DefaultNumberOfOutputs = 6;
    GetGlobals().WorkAroundPolicies.UpdatePolicies("", 0, "Kestu 8 Out");
    // Under this policy the page offers no choice of outputs, yet Apply still sets the number,
    // here from 6 to 4.
    Work(opGeneral, [&] { EXPECT_EQ(TryFind<TComboBox>(ActiveForm()), nullptr); });
    EXPECT_EQ(Options().DefaultNumberOfOutputs, 4);
}

TEST_F(OptionsDialog, EditsEachOfItsLists)
{
    const struct {
        TOptionsPage Page;
        TGuarded<TTextInfoBundle>& List;
        std::string Extension;
    } cases[] = {{opSampleFolders, Options().SampleDirs, ""},
                 {opDrumKitFolders, Options().DrumKitDirs, ""},
                 {opSampleEditors, Options().SampleEditors, ".exe"}};
    for (const auto& list : cases) {
        SCOPED_TRACE(list.Page);
        const auto path = [&](const std::string& name) { return Globals.Folder / (name + list.Extension); };
        const auto edit = [&] {
            for (const char* name : {"Old", "Wave Editor", "Typed", "Asked"})
                AddEntry(path(name));
            // A cancelled dialog must add no entry, so the list still has four.
            AddEntry("");
            ClickLine(0);
            Click("Delete");
            // After the first Delete no line is selected, so this one and the Rename after it do
            // nothing; "Wave Editor" would be lost otherwise.
            Click("Delete");
            Click("Rename");
            ClickLine(1);
            Fill(Find<TEdit>(), "By typing");
            ClickLine(2);
            EXPECT_EQ(Find<TEdit>().Text(), "Asked");
            // The answer is prepared first, because Rename opens a modal prompt when a line is
            // selected.
            AnswerModalWithText("By asking");
            Click("Rename");
            SaveScreenshot("options-list");
        };
        Work(list.Page, edit, "Cancel");
        EXPECT_THAT(list.List.Get(), IsEmpty());
        Work(list.Page, edit);
        // Renaming changes only the name shown; each path stays the one that was chosen.
        EXPECT_THAT(list.List.Get(),
                    ElementsAre(TTextInfo{"Wave Editor", path("Wave Editor")}, TTextInfo{"By typing", path("Typed")},
                                TTextInfo{"By asking", path("Asked")}));
    }
}

TEST_F(OptionsDialog, HotkeysPageDescribesTheHost)
{
    GetGlobals().HostProperties.HostName = "Studio";
    GetGlobals().HostProperties.HostVersion = 12;
    Globals.Folder.Write("Kestu Data/HotkeyConfig.xml", R"(<C><HostConfig HostName="Studio" ConfigID="Mine"/></C>)");
    // The page lists the windows around the editor from the inside out: Inner comes first, then
    // its parent Outer, and the third level stays empty.
    const auto outer = Desktop.AddForeignWindow({.ClassName = "Outer", .Caption = "Song", .Bounds = {0, 0, 900, 500}});
    Window = std::make_unique<TEditorWindow>(Effect);
    Window->ShowInside(Desktop.AddForeignWindow({.Parent = outer, .ClassName = "Inner", .Caption = "Kestu"}));
    Window->PostCreateSetup();

    Work(opGeneral, [&] {
        ShowTab("Hotkeys");
        SaveScreenshot("options-hotkeys");
        EXPECT_THAT(Find<TMemo>().Lines(),
                    ElementsAre("HostName = /Studio/", "HostVersion = /12/", "WindowClass1 = /Inner/",
                                "WindowText1 = /Kestu/", "WindowClass2 = /Outer/", "WindowText2 = /Song/",
                                "WindowClass3 = //", "WindowText3 = //", "", "Hotkey ConfigID = Mine",
                                "Hotkey Handle Found = TRUE"));
    });
}

TEST_F(OptionsDialog, AChangeReachesASecondEditorAndOutlastsTheSettings)
{
    const TTextInfo sounds{"Sounds", Globals.Folder.MakeFolder("Sounds")};
    {
        // Declared before its window, so that the window is destroyed first and never outlives its
        // effect.
        instrument::TMasterEffect otherEffect;
        TEditorWindow other(otherEffect);
        ASSERT_TRUE(other.ShowInside(Desktop.AddForeignWindow({.Bounds = {0, 0, 900, 400}})));
        other.PostCreateSetup();
        Work(opSampleFolders, [&] { AddEntry(sounds.Info); });
        EXPECT_THAT(other.Browser().Tree().Roots(), ElementsAre(Field(&TBrowserNodeData::Name, "Sounds")));
    }

    // The window goes before the globals it uses. The new globals start from the same folder, so
    // "Sounds" can only come from what was saved there.
    Window.reset();
    FreeGlobals();
    ResetGlobals(Globals.Folder.Path());
    Reopen();
    EXPECT_THAT(Rows(), ElementsAre("Sounds"));
}

TEST_F(OptionsDialog, TheHostMayCloseTheEditorWhileItAsksForAName)
{
    AddRoot("Sounds");
    WhenModal([&](TForm&) {
        ClickLine(0);
        Fill(Find<TEdit>(), "Not applied");
        // This inner handler runs in the prompt that Rename opens, so the editor is destroyed
        // while two modal dialogs are still on the stack.
        WhenModal([&](TForm&) {
            Window->Close();
            Dispose(std::move(Window));
        });
        Click("Rename");
    });
    RightClick(Tree());
    ChooseMenuItem({"Folders..."});
    // Getting here means that both dialogs have returned without their editor. The typed name was
    // never applied, so the old one remains.
    EXPECT_EQ(Window, nullptr);
    EXPECT_THAT(Desktop.VisibleWindows(), IsEmpty());
    EXPECT_EQ(Options().SampleDirs.Get().at(0).Name, "Sounds");
}

} // namespace
} // namespace kestu::editor
