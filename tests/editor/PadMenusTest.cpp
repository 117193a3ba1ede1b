/*
 * Drives the context menu of a drum pad and checks the outcome in the effect, in the menu captions
 * and on disk. The fixture selects pads 0 and 2 and opens the menu on pad 0, so pad 2 shows
 * whether a pick reaches the whole selection and pad 1 whether it stays inside it. Cases in one
 * list run on the same effect: a later case starts from what the earlier ones left, and the
 * caption in its path spells that state, so their order matters.
 */
#include "MenuFixture.h"
#include "editor/menus/MenuBuilders.h"

namespace kestu::editor::menu_test {
namespace {

using engine::TDrumPad;

/// The first and the third pad are selected, and hold a sample each.
class PadMenus : public TMenuFixture {
protected:
    PadMenus()
    {
        LoadLayers(0, 1);
        LoadLayers(2, 1);
        // Only pad 2 needs a toggle, because pad 0 is already the selected pad of a new effect.
        Effect.TogglePadMultiSelect(2);
    }

    /// Whether both selected pads have the value, and the one between them has not.
    template <typename T>
    std::function<bool()> Both(T (TDrumPad::*get)() const, std::type_identity_t<T> value)
    {
        // The getters run when the condition is called, not when it is built, so a condition can
        // be listed before the pick that fulfils it. Pad 1 must differ, which rules out a value
        // that pad 1 has from the start. Cases that go back to such a value, for example vmPoly or
        // pmOneShot, therefore look at pad 2 alone.
        return [this, get, value] {
            return (Pad(0).*get)() == value && (Pad(2).*get)() == value && (Pad(1).*get)() != value;
        };
    }

    const std::function<void()> Open = [this] { RightClick(PadControl(0)); };
};

TEST_F(PadMenus, SettingsReachEverySelectedPadAndShowInTheCaptions)
{
    // Eight channels make four stereo pairs, so "4" is the last output that can be picked, and it
    // is stored as 3.
    Effect.ChangeNumOutputs(8);
    Pad(15).SetPadName("Ride");
    // Loop is absent until ShowLoopPlayMode is set, which has to happen before the case that picks
    // it.
    EXPECT_THAT(CaptionsOf(Open, {"Play Mode: ONE SHOT"}), ElementsAre("Note On", "One Shot"));
    Options().ShowLoopPlayMode = true;
    RunCases(
        Open,
        {
            {{"Voice Mode: POLY", "Mono"}, Both(&TDrumPad::VoiceMode, vmMono), {"Voice Mode: MONO", "Mono"}},
            {{"Voice Mode: MONO", "Poly"}, [&] { return Pad(2).VoiceMode() == vmPoly; }},
            {{"Play Mode: ONE SHOT", "Note On"},
             Both(&TDrumPad::PlayMode, pmNoteOn),
             {"Play Mode: NOTE ON", "Note On"}},
            {{"Play Mode: NOTE ON", "Loop"}, Both(&TDrumPad::PlayMode, pmLoop)},
            {{"Play Mode: LOOP", "One Shot"}, [&] { return Pad(2).PlayMode() == pmOneShot; }},
            {{"Pad Link: None", "D-4    Ride"}, Both(&TDrumPad::PadLink, 15), {"Pad Link: D-4    Ride", "D-4    Ride"}},
            {{"Pad Link: D-4    Ride", "None"}, [&] { return Pad(2).PadLink() == -1; }},
            {{"Output: 1", "4"}, Both(&TDrumPad::CurOutput, 3), {"Output: 4", "4"}},
            {{"Cut: -", "8"}, Both(&TDrumPad::Cut, 8), {"Cut: 8", "8"}},
            {{"Cut-By: -", "3"}, Both(&TDrumPad::CutBy, 3), {"Cut-By: 3", "3"}},
            {{"Pad Lock"}, Both(&TDrumPad::IsLocked, true), {"Pad Lock"}},
            {{"Pad Solo"}, Both(&TDrumPad::IsSolo, true), {"Pad Solo"}},
            {{"Pad Mute"}, Both(&TDrumPad::IsMute, true), {"Pad Mute"}},
            {{"Pad Mute"}, [&] { return !Pad(2).IsMute(); }},
            {{"Clear Trigger Note"}, Both(&TDrumPad::Region, TPadRegion{AnyChannel, -1, -1, -1})},
        });
    Open();
    SaveScreenshot("Pad menu");
    // A fifth pair would need ten channels, so the item is listed but cannot be picked.
    EXPECT_FALSE(MenuItem({"Output: 4", "5"}).Enabled);
    CloseMenu();

    // These menus open on their own, so a path is just the item. Outputs count from zero ("2" is
    // stored as 1), while cut groups keep their number and use 0 for "Off".
    RunCases(Opener(&TMenus::ShowSelectOutputMenu), {{{"2"}, Both(&TDrumPad::CurOutput, 1), {"2"}}});
    RunCases(Opener(&TMenus::ShowSelectCutGroupMenu), {{{"Off"}, [&] { return Pad(2).Cut() == 0; }, {"Off"}}});
    RunCases(Opener(&TMenus::ShowSelectCutByGroupMenu), {{{"1"}, Both(&TDrumPad::CutBy, 1), {"1"}}});

    // "Auto" was not among the captions listed at the start, so the menu is built here directly
    // instead of being opened by a click.
    PickHidden(PadPopUpMenu(*Window), {"Play Mode: ONE SHOT", "Auto"});
    PickHidden(PadPopUpMenu(*Window), {"Pad Release Mode", "Mixed"});
    EXPECT_EQ(Pad(2).PlayMode(), pmAutoRelease);
    PickHidden(PadPopUpMenu(*Window), {"Pad Release Mode", "No Release"});
    EXPECT_EQ(Pad(2).PlayMode(), pmOneShot);
}

TEST_F(PadMenus, PadsAreRenamedMovedRenderedAndReset)
{
    Pick(Open, {"Rename Pad..."});
    Fill(Find<forms::TEdit>(), "Kick");
    // Return commits the edit field, and the one name goes to both selected pads.
    Key(platform::vkReturn);
    EXPECT_TRUE(Both(&TDrumPad::PadName, "Kick")());

    // The copy is taken while the samples still belong to files. Rendering to RAM then orphans
    // them, so a sample on pad 0 that is not orphaned can only come from the paste. Cut empties
    // pad 0 but leaves pad 2 its layer, whereas the reset clears pad 2 as well.
    Pick(Open, {"Copy"});
    RunCases(Open, {
                       {{"Render Pad To RAM"}, [&] { return Layers(2).GetSampleClass(0)->IsOrphaned(); }},
                       {{"Paste"}, [&] { return !Layers(0).GetSampleClass(0)->IsOrphaned(); }},
                       {{"Cut"}, [&] { return LayerLetters(0).empty() && Layers(2).SampleCount() == 1; }},
                       {{"Reset Pad"}, [&] { return LayerLetters(2).empty(); }},
                       {{"Learn Trigger Notes..."}, [&] { return Effect.IsTriggerLearnActive(); }},
                   });
}

TEST_F(PadMenus, NotesDoNotChangeThePadUnderAnOpenMenu)
{
    Options().AutoSelectPad = true;
    Open();
    Effect.Trigger(0, 40, 100);
    EXPECT_EQ(Effect.PadSelected(), 0);
    CloseMenu();
    Advance();
    // The same trigger now selects pad 4, which proves that the open menu held the first one back,
    // not the note or the option.
    Effect.Trigger(0, 40, 100);
    EXPECT_EQ(Effect.PadSelected(), 4);
}

TEST_F(PadMenus, SeveralPadsRenderToNumberedFilesThatAreNew)
{
    // One of the numbers is taken beforehand. The two pads must skip it and become 01 and 03, with
    // the old content of 02 untouched.
    Globals.Folder.Write("Out/Loop 02.wav", "precious");
    Pick(Open, {"Save Render Only..."}, Path("Out/Loop.wav"));
    EXPECT_THAT(FilesIn("Out"), ElementsAre("Loop 01.wav", "Loop 02.wav", "Loop 03.wav"));
    EXPECT_EQ(Globals.Folder.Read("Out/Loop 02.wav"), "precious");
    EXPECT_EQ(LayerLetters(0), "a");

    // With one pad selected the chosen name is used without a number, and rendering to disk makes
    // the layer refer to the new file.
    Effect.ResetPadSelections();
    Pick(Open, {"Render Pad To Disk..."}, Path("Out/Loop.wav"));
    EXPECT_EQ(Layers(0).GetSampleClass(0)->Filename(), Path("Out/Loop.wav"));
    Pick(Open, {"Save Render Only..."}, Path("Gone/Loop.wav"));
    EXPECT_NE(TakeMessage(), "");
}

TEST_F(PadMenus, CellsAreExportedAndImported)
{
    // The proposed file name must not lead into another folder: the dots are dropped and both
    // slashes become underscores.
    Pad(0).SetPadName("../Hi/Hat");
    const std::string cells = Globals.Folder.MakeFolder("Cells");
    Pick(Open, {"Export Cell..."}, Path("Cells/a.cel"));
    EXPECT_EQ(LastRequest.FileName, "_Hi_Hat.pad");
    Pick(Open, {"Export Cell..."}, Path("Gone/a.cel"));
    EXPECT_THAT(TakeMessage(), HasSubstr("a.cel"));

    // Without its file the sample is orphaned. A plain export then fails and leaves no b.cel
    // behind, while the export with samples still works.
    platform::RemoveFile(Path("Layers/a.wav"));
    Pick(Open, {"Export Cell..."}, Path("Cells/b.cel"));
    EXPECT_EQ(TakeMessage(), "ERROR: Can not save drum pad data. Drum pad references orphaned sample data.");
    Pick(Open, {"Export Cell + Samples In Folder..."}, Path("Cells/c.pad"));
    EXPECT_THAT(FilesIn("Cells"), ElementsAre("a.cel", "c.pad"));

    // Pad 0 is emptied so that the letter "a" can only come from the import.
    Effect.ResetPad(0);
    Pick(Open, {"Import Cell..."}, Globals.Folder.Write("notes.txt"));
    EXPECT_EQ(TakeMessage(), "This is not an Kestu Pad Data file.");
    Pick(Open, {"Import Cell..."}, Path("Cells/c.pad"));
    EXPECT_EQ(LayerLetters(0), "a");
    // The last file picked before this dialog lay outside Cells, but its import was refused, so
    // the dialog still starts in Cells.
    EXPECT_TRUE(platform::IsSameFile(LastRequest.InitialDir, cells));
}

} // namespace
} // namespace kestu::editor::menu_test
