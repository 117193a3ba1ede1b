/*
 * Drives the editor's browser by row captions and checks what it lists, auditions, loads, drags
 * and remembers. A test writes files below its own folder, makes that folder a root through the
 * options, and then reads rows, selection and scroll offset back from the tree. A single root
 * comes up expanded, whereas two stay closed, which is why several tests can click files straight
 * after adding a root. Samples get distinct frame counts, so the length held by the preview player
 * tells which file was auditioned last.
 */
#include "editor/BrowserFixture.h"
#include "platform/system/Files.h"

namespace kestu::editor {
namespace {

using controls::TVstLabel;
using controls::TVstVectorSlider;
using namespace testing;

class Browser : public TBrowserFixture {
protected:
    /// "100.wav", "101.wav" and so on, each with as many frames as its name says.
    void AddRootOfNumberedSamples(int count)
    {
        // Starting at 100 keeps the names at three digits, so alphabetical order equals numerical
        // order for up to 900 files.
        for (int number = 100; number < 100 + count; ++number)
            WriteSample("Sounds/" + std::to_string(number) + ".wav", number);
        AddRoot("Sounds");
    }
};

TEST_F(Browser, ListsFoldersKitsCellsAndSamplesButNotTheSamplesFolderOfAKit)
{
    // "rock samples" belongs to Rock.dkt despite the different case, and "Tom Samples" to Tom.cel,
    // so both stay hidden. "Other Samples" has no kit or cell of that name and is listed. The text
    // and picture files are left out.
    for (const char* name : {"b.WAV", "A.aiff", "c.snd", "Rock.dkt", "jazz.sfz", "Tom.cel", "notes.txt", "photo.png",
                             "rock samples/x.wav", "Tom Samples/x.wav", "Other Samples/x.wav", "loops/x.wav"})
        Globals.Folder.Write(std::string("Sounds/") + name);
    AddRoot("Sounds");
    // Folders come first, then kits, cells and samples, each group sorted without regard to case.
    EXPECT_THAT(Rows(), ElementsAre("Sounds", "loops", "Other Samples", "jazz.sfz", "Rock.dkt", "Tom.cel", "A.aiff",
                                    "b.WAV", "c.snd"));

    TTexts icons;
    // Picks one child of each kind: loops, jazz.sfz, Tom.cel and A.aiff.
    for (const int child : {0, 2, 4, 6})
        icons.emplace_back(TBrowserTree::IconNameOf(*Tree().GetRootNode(0).GetChild(child)));
    EXPECT_THAT(icons, ElementsAre("FolderClosed", "DrumKitIcon", "CellIcon", "WaveIcon"));

    ClickRow("loops");
    SaveScreenshot("browser");
    // Closes the folder again so that the file is written while it is shut; the next click has to
    // read the disk to find new.wav.
    ClickRow("loops");
    WriteSample("Sounds/loops/new.wav");
    ClickRow("loops");
    EXPECT_THAT(Rows(), IsSupersetOf({"new.wav", "x.wav"})) << "a folder is read afresh";

    Click("CollapseFoldersButton");
    EXPECT_THAT(Rows(), ElementsAre("Sounds"));
    // The selected "loops" row went out of view with the collapse and must not stay selected.
    EXPECT_THAT(SelectedRows(), IsEmpty());
}

TEST_F(Browser, OffersToAddFoldersUntilThereIsASampleFolder)
{
    // A kit folder alone is not enough: without a sample folder in the options the tree stays
    // empty and offers to add one.
    Options().AddDrumKitDir("Kits", Globals.Folder.MakeFolder("Kits"));
    WriteSample("Sounds/a.wav");
    Reopen();
    EXPECT_THAT(Rows(), IsEmpty());
    SaveScreenshot("browser-empty");

    // The handler is set up before the click because it has to act while the dialog is open.
    WhenModal([&](TForm&) { EXPECT_EQ(Find<forms::TPageControl>().ActivePageIndex(), 1); });
    Click(Tree());

    Desktop.OnChoose = [&](const auto&) { return Globals.Folder / "Sounds"; };
    WhenModal([&](TForm&) {
        Click("Add New");
        Click("Apply");
    });
    Click("AddSampleDirButton");
    EXPECT_THAT(Rows(), ElementsAre("Sounds", "Kits")) << "of two roots, neither is expanded";
    EXPECT_EQ(TryFind(*Window, "AddSampleDirButton"), nullptr);

    // A sample folder that does not exist gets no row, but it still counts as configured, so the
    // kit root is listed this time.
    Options().SampleDirs = shared::TTextInfoBundle{{"Gone", Globals.Folder / "Gone"}};
    Reopen();
    EXPECT_THAT(Rows(), ElementsAre("Kits"));
}

TEST_F(Browser, FoldersThatAreGoneGiveWayToTheDataFoldersOwnUntilTheyComeBack)
{
    WriteSample("Kestu Data/Samples/a.wav");
    Globals.Folder.MakeFolder("Kestu Data/Drum Kits");
    const shared::TTextInfoBundle samples{{"Mine", Globals.Folder / "Gone/Mine"}};
    Options().SampleDirs = samples;
    Options().DrumKitDirs = shared::TTextInfoBundle{{"Kits", Globals.Folder / "Gone/Kits"}};
    Reopen();
    EXPECT_THAT(Rows(), ElementsAre("Samples", "Drum Kits"));

    WriteSample("Gone/Mine/b.wav");
    Reopen();
    // The two kinds fall back independently: "Mine" has returned, while the kit folder is still
    // missing and stays replaced.
    EXPECT_THAT(Rows(), ElementsAre("Mine", "Drum Kits"));
    // The fallback must not be written into the options, or the user's own folders would be lost
    // when a drive is away for a while.
    EXPECT_EQ(Options().SampleDirs.Get(), samples);
}

TEST_F(Browser, AuditionsAFileAndShowsItsFacts)
{
    // At 44100 frames a second, 44056 frames last 999 ms, 66150 last 1.5 seconds and 529200 last
    // 12. The unit and the number of decimals change with the length.
    const struct {
        const char* Name;
        int Frames;
        const char* Length;
    } cases[] = {{"a.wav", 44056, "999  ms"}, {"b.wav", 66150, "1.50  sec"}, {"c.wav", 529200, "12  sec"}};
    for (const auto& file : cases)
        WriteSample(std::string("Sounds/") + file.Name, file.Frames);
    AddRoot("Sounds");
    for (const auto& file : cases) {
        ClickRow(file.Name);
        EXPECT_EQ(Find<TVstLabel>("size").Caption(), file.Length);
    }
    EXPECT_EQ(Find<TVstLabel>("ch").Caption(), "1 ch");
    EXPECT_EQ(Find<TVstLabel>("sr").Caption(), "44100 sr");

    Click("SamplePreviewButton");
    EXPECT_FALSE(Options().PreviewOn);
    ClickRow("a.wav");
    // 529200 is left over from c.wav: with the preview off, a single click auditions nothing. The
    // double click below plays the file regardless.
    EXPECT_EQ(AuditionedFrames(), 529200);
    DoubleClick(Tree(), PlaceOfRow("b.wav"));
    EXPECT_EQ(AuditionedFrames(), 66150);

    DragBy(Find("PreviewVolumeKnob"), 0, 40);
    EXPECT_LT(Options().PreviewVolume, 0.7f);
    // Changes the volume past the knob; the next refresh has to bring the knob into line.
    Effect.SetPreviewVolume(0.25f);
    Tick();
    EXPECT_EQ(Find<controls::TVstKnob>("PreviewVolumeKnob").Pos(), 0.25f);
}

TEST_F(Browser, DoubleClickLoadsAKitAndExplainsABrokenSample)
{
    Globals.Folder.Write("Sounds/broken.wav", "no sound");
    LoadLayers(3, 2);
    Effect.SaveDrumKitSimple(Globals.Folder / "Sounds/Rock.dkt");
    // Clears the pads after saving, so the layers found on pad 3 later can only come from the kit
    // file.
    Effect.ResetParameters();
    AddRoot("Sounds");

    DoubleClick(Tree(), PlaceOfRow("broken.wav"));
    EXPECT_THAT(TakeMessage(), StartsWith("Kestu can not load this sample. "));
    DoubleClick(Tree(), PlaceOfRow("Rock.dkt"));
    EXPECT_EQ(LayerLetters(3), "ab");
    EXPECT_EQ(Window->EditContext, ecPads);
}

TEST_F(Browser, DragsTheSelectedFilesOntoAPad)
{
    const std::string a = WriteSample("Sounds/a.wav");
    const std::string b = WriteSample("Sounds/b.wav");
    Globals.Folder.MakeFolder("Sounds/More");
    AddRoot("Sounds");
    // Selects b before a, with a folder in between. The drag must keep the order of selection and
    // leave the folder out, hence "ba" on the pad.
    ClickRow("b.wav");
    ClickRow("More", {.Ctrl = true});
    ClickRow("a.wav", {.Ctrl = true});
    Drag(Tree(), PlaceOfRow("a.wav"), PadControl(5), Middle(PadControl(5)));
    EXPECT_THAT(Desktop.DraggedFiles, ElementsAre(b, a));
    EXPECT_EQ(LayerLetters(5), "ba");
}

TEST_F(Browser, KeepsLongPathsWholeThroughClosingAndOpening)
{
    // Three folder names of 101 characters each make the path longer than 300 characters, which a
    // fixed path buffer or a one-byte length could not hold.
    const std::string part(100, 'x');
    WriteSample("Sounds/1" + part + "/2" + part + "/3" + part + "/deep.wav", 777);
    // The extra samples make the tree taller than its view, so that there is a scroll offset to
    // restore.
    AddRootOfNumberedSamples(60);
    for (const char* level : {"1", "2", "3"})
        ClickRow(level + part);
    Options().PreviewOn = false;
    ClickRow("deep.wav");
    Wheel(Tree(), -1);
    const TTexts rows = Rows();

    const platform::TBytes state = Window->Browser().SaveTreeState();
    Reopen();
    Window->Browser().LoadTreeState(state);
    Advance();
    EXPECT_EQ(Rows(), rows);
    EXPECT_THAT(SelectedRows(), ElementsAre("deep.wav"));
    // One notch of the plain wheel moves three rows of 14 pixels.
    EXPECT_EQ(Tree().TreeOffsetY(), -3 * 14);
    DoubleClick(Tree(), PlaceOfRow("deep.wav"));
    // Proves that the restored row still leads to its file, not merely that its caption survived.
    EXPECT_EQ(AuditionedFrames(), 777);

    // Another root makes the saved state stale. Loading it then leaves both roots closed instead
    // of opening folders by outdated positions.
    AddRoot("Added");
    Window->Browser().LoadTreeState(state);
    EXPECT_THAT(Rows(), ElementsAre("Sounds", "Added")) << "a state from before the folders changed is not used";
}

TEST_F(Browser, SlidersShowOnlyWhenNeededAndScrollTheTree)
{
    AddRoot("Sounds");
    EXPECT_EQ(TryFind<TVstVectorSlider>(Window->BrowserPanel()), nullptr);
    EXPECT_EQ(Tree().BoundsRect(), platform::TRect::FromSize(8, 12, 204, 328));

    // Clears the old root first; a second one beside it would leave both closed, and the long name
    // would not be shown.
    Options().SampleDirs = shared::TTextInfoBundle();
    WriteSample("Sounds/A name that is a good deal wider than the whole browser.wav");
    AddRootOfNumberedSamples(60);
    // With both sliders shown the tree gives up 17 pixels of width and 16 of height.
    EXPECT_EQ(Tree().BoundsRect(), platform::TRect::FromSize(8, 12, 187, 312));
    auto& vertical = Find<TVstVectorSlider>("VertBrowserSlider");
    // Position 1 is the top of the tree, and the value falls as the view moves down.
    EXPECT_EQ(vertical.Pos(), 1);
    ClickRow("104.wav");
    SaveScreenshot("browser-sliders");

    Wheel(vertical, -2);
    EXPECT_EQ(Tree().TreeOffsetY(), -6 * 14);
    EXPECT_LT(vertical.Pos(), 1);
    DragBy(vertical, 0, 300);
    // Offsets are negative, so the end of the tree is the view height minus the tree height.
    // Dragging past it must stop there.
    EXPECT_EQ(Tree().TreeOffsetY(), 312 - Tree().TreeHeight());
    DragBy(Find("HorzBrowserSlider"), 200, 0);
    EXPECT_EQ(Tree().TreeOffsetX(), 187 - Tree().TreeWidth());
}

TEST_F(Browser, ShiftWheelWalksTheSelectionWhileItIsInView)
{
    AddRootOfNumberedSamples(60);
    ClickRow("105.wav");
    Wheel(Tree(), -2, {.Shift = true});
    EXPECT_THAT(SelectedRows(), ElementsAre("107.wav"));
    EXPECT_EQ(AuditionedFrames(), 107);
    // With Shift the wheel moves one row a notch, and the view goes along with the selection: two
    // notches, two rows.
    EXPECT_EQ(Tree().TreeOffsetY(), -2 * 14);

    // Five plain notches scroll 15 rows further, 17 in total. "107.wav" is the ninth row and is
    // now above the view, so the next Shift step drops the selection instead of moving it.
    Wheel(Tree(), -5);
    Wheel(Tree(), 1, {.Shift = true});
    EXPECT_THAT(SelectedRows(), IsEmpty());
}

TEST_F(Browser, SideButtonHidesItAndResizesTheWindowWhenTheHostAgrees)
{
    Click("ShowBrowserButton");
    EXPECT_THAT(Host.TakeCalls(), Contains("SizeWindow 576 376"));
    EXPECT_EQ(Window->Width(), 576);
    EXPECT_EQ(Window->MainPageControl().Left(), 18);

    // The host now refuses the larger size: the browser is shown all the same, but the window
    // keeps its width.
    Host.AcceptsResizing = false;
    Click("ShowBrowserButton");
    EXPECT_TRUE(Window->BrowserPanel().Visible());
    EXPECT_EQ(Window->Width(), 576);
}

TEST_F(Browser, MenuFitsTheRowAndRunsItsCommands)
{
    const std::string loop = WriteSample("Sounds/loop.wav", 88200);
    const std::string cell = Globals.Folder.Write("Sounds/Tom.cel");
    AddRoot("Sounds");
    const std::string show = "Show in Windows Explorer...";

    // The three rows leave the rest of the tree blank, and a click there offers just the commands
    // that need no row.
    RightClick(Tree());
    EXPECT_THAT(MenuCaptions(), ElementsAre("Font Size", "Folders..."));
    EXPECT_TRUE(MenuItem({"Font Size", "8"}).Checked);
    ChooseMenuItem({"Font Size", "9"});
    EXPECT_EQ(Options().BrowserFontSize, 9);
    // Rows are 14 pixels high at size 8 and grow with the font.
    EXPECT_EQ(Tree().DefaultNodeHeight(), 16);

    RightClickRow("Sounds");
    EXPECT_THAT(MenuCaptions(), ElementsAre(show, "-", "Font Size", "Folders..."));
    ChooseMenuItem({show});
    RightClickRow("loop.wav");
    ChooseMenuItem({show});
    // Has to stop the test on failure, as the lines below index into the list.
    ASSERT_THAT(Desktop.ShellRequests, SizeIs(2));
    EXPECT_EQ(Desktop.ShellRequests[0].Action, platform::saOpen);
    EXPECT_EQ(Desktop.ShellRequests[1].Target, loop);

    RightClickRow("Tom.cel");
    // The file goes while the menu is open, so the command must check for it when it runs, not
    // when the menu is built.
    platform::RemoveFile(cell);
    ChooseMenuItem({show});
    EXPECT_EQ(TakeMessage(), "Error: File/Directory not found.");

    RightClickRow("loop.wav");
    ChooseMenuItem({"Slice and Import Loop"});
    EXPECT_EQ(Layers(0).SampleCount(), 1);

    // Starts at a value no page has, so a dialog that does not open fails the test.
    int page = -1;
    WhenModal([&](TForm&) { page = Find<forms::TPageControl>().ActivePageIndex(); });
    RightClick(Tree());
    ChooseMenuItem({"Folders..."});
    EXPECT_EQ(page, 1);
}

TEST_F(Browser, RowsMayGoWhileTheyAreSelectedPressedOrRightClicked)
{
    const std::string file = WriteSample("Sounds/a.wav");
    AddRoot("Sounds");

    RightClickRow("a.wav");
    // The rows are renewed while the menu is open. The command must have kept the path, not a
    // pointer to the row it was opened on.
    Options().NotifyOptionsChanged();
    ChooseMenuItem({"Show in Windows Explorer..."});
    ASSERT_THAT(Desktop.ShellRequests, SizeIs(1));
    EXPECT_EQ(Desktop.ShellRequests[0].Target, file);

    Press(Tree(), PlaceOfRow("a.wav"));
    // Here the pressed row goes before the mouse has moved; the movement must not start a drag
    // from a row that no longer exists.
    Options().NotifyOptionsChanged();
    MoveBy(30, 0);
    Release();
    EXPECT_THAT(Desktop.DraggedFiles, IsEmpty());

    ClickRow("a.wav");
    // Hides the selected row under its root, so Return has no file to load.
    Tree().DoCollapse(Tree().GetRootNode(0));
    Key(platform::vkReturn);
    EXPECT_EQ(LayerLetters(0), "");
}

} // namespace
} // namespace kestu::editor
