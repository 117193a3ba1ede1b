/*
 * Drives the menus of the top bar: the main menu, the two menus of the kit button, the options
 * menu and the debug menu. A test opens a menu through one of the openers of the fixture, picks an
 * item by its path of captions, and then looks at the effect, the options, the temporary data
 * folder or the requests made to the desktop. Many captions contain the current setting, so a path
 * also proves what the step before it left behind. A path given along with a pick answers the file
 * dialog that the item opens.
 */
#include "MenuFixture.h"
#include "editor/Support.h"
#include "editor/menus/MenuBuilders.h"
#include "editor/skin/Skin.h"
#include "forms/Memo.h"
#include "platform/system/Version.h"
#include "platform/window/Shell.h"

namespace kestu::editor::menu_test {

using namespace std::chrono_literals;

namespace {

class TopBarMenus : public TMenuFixture {
protected:
    /// The lines of the modal form that the item opens.
    TCaptions MemoOf(const std::function<void()>& open, const TMenuPath& path, const std::string& title)
    {
        TCaptions lines;
        // The handler has to be set before the pick, because the pick does not return until the
        // modal form is closed, which the Return key does. That also makes it fine to fill a local
        // variable by reference: it still exists when the handler runs.
        WhenModal([&](TForm& form) {
            EXPECT_EQ(form.Caption(), title);
            lines = Find<forms::TMemo>().Lines();
            SaveScreenshot(title);
            Key(platform::vkReturn);
        });
        Pick(open, path);
        return lines;
    }

    std::string KitButtonCaption()
    {
        // The button is read after a tick, so that a kit changed just before can reach its
        // caption.
        Tick();
        return Find<controls::TVstAnimationButton>("DrumKitButton").Caption();
    }

    const std::function<void()> Main = Button("MenuButton");
    const std::function<void()> Kit = Button("DrumKitButton");
    // The same button has a second menu on the right click, the one that steps through the kits.
    const std::function<void()> AltKit = [this] { RightClick(Find("DrumKitButton")); };
    const std::function<void()> Settings = Button("BankSelectButton");
};

TEST_F(TopBarMenus, MainMenuSetsAndShowsTheInstancesSettings)
{
    // The blank at the end belongs to the caption. Captions are matched exactly, so it has to
    // stay.
    const std::string six = "Global Pitch +/- 6 Semitones ";
    const std::string twelve = "Global Pitch +/- 12 Semitones";
    // The effect counts channels while the menu counts stereo pairs, so "12" gives 24 outputs.
    // Most settings are changed and then changed back, which shows that a caption follows in both
    // directions.
    RunCases(
        Main,
        {
            {{"Outputs: 1 STEREO PAIR", "12"},
             [&] { return Effect.NumOutputs() == 24; },
             {"Outputs: 12 STEREO PAIRS", "12"}},
            {{"Pad View: NAME", "Note"}, [&] { return Effect.PadDisplayMode() == pdNote; }, {"Pad View: NOTE", "Note"}},
            {{"Pad View: NOTE", "Name"}, [&] { return Effect.PadDisplayMode() == pdName; }},
            {{"Select Pad With MIDI Notes: OFF"}, [&] { return Options().AutoSelectPad.Get(); }},
            {{"Select Pad With MIDI Notes: ON"}, [&] { return !Options().AutoSelectPad; }},
            {{"Pitchbend: +/- 12 TONES", six},
             [&] { return Effect.PitchBendLink() == pb6Tones; },
             {"Pitchbend: +/- 6 TONES", six}},
            {{"Pitchbend: +/- 6 TONES", "Ignore"}, [&] { return Effect.PitchBendLink() == pbIgnore; }},
            {{"Pitchbend: IGNORE", twelve}, [&] { return Effect.PitchBendLink() == pb12Tones; }},
            {{"Modulation Wheel: IGNORE", "Global Volume"},
             [&] { return Effect.ModWheelLink() == mwVolume; },
             {"Modulation Wheel: VOLUME", "Global Volume"}},
            {{"Modulation Wheel: VOLUME", "Ignore"}, [&] { return Effect.ModWheelLink() == mwIgnore; }},
            {{"Trigger Map", "Learn Trigger Notes..."}, [&] { return Effect.IsTriggerLearnActive(); }},
        });
    PickHidden(MainMenu(*Window), {"Pitch Mode: OFF"});
    EXPECT_TRUE(Effect.PitchMode());

    // With this plug-in file name in the policies, the number of outputs is no longer offered.
    GetGlobals().WorkAroundPolicies.UpdatePolicies("", 0, "Kestu 4 Out.dll");
    EXPECT_THAT(CaptionsOf(Main), Not(Contains(StartsWith("Outputs"))));
}

TEST_F(TopBarMenus, TriggerMapsAreListedLoadedAndSaved)
{
    // This must come before the maps are copied, because the copying creates the folder whose
    // absence is reported here.
    Pick(Main, {"Trigger Map", "Save Trigger Map As Default"});
    EXPECT_EQ(TakeMessage(), "Error saving trigger map. The trigger map directory couldn't be found.");

    const std::string shipped = platform::FromStoredPath(KESTU_SHIPPED_DATA "/Trigger Maps/");
    // The maps are copied so that saving a default writes into the temporary folder and not among
    // the shipped files.
    for (const std::string& name : ListFiles(shipped, "*"))
        Globals.Folder.Write("Kestu Data/Trigger Maps/" + name, platform::ReadFileBytes(shipped + name));
    // A text file in the same folder must not turn up in the menu.
    Globals.Folder.Write("Kestu Data/Trigger Maps/notes.txt");
    EXPECT_THAT(CaptionsOf(Main, {"Trigger Map"}),
                UnorderedElementsAre("Learn Trigger Notes...", "Save Trigger Map...", "Save Trigger Map As Default",
                                     "-", "Custom", "Default Layout", "General MIDI", "General MIDI Channel 10"));

    // A new effect is made for the check, so it passes only if the saved default is read when an
    // effect starts. Note 56 on pad 12 comes from the map that was loaded just before the save.
    const auto saved = [&] { return TMasterEffect().Pads()[12].Region().LowNote == 56; };
    RunCases(Main, {
                       {{"Trigger Map", "General MIDI Channel 10"},
                        [&] {
                            // The channel is counted from zero, so channel 10 is stored as 9.
                            return Pad(12).Region() == TPadRegion{9, 56, 56, 56};
                        }},
                       {{"Trigger Map: GENERAL MIDI CHANNEL 10", "Save Trigger Map As Default"},
                        saved,
                        {"Trigger Map: DEFAULT", "Default"}},
                       {{"Trigger Map: DEFAULT", "Default Layout"},
                        [&] {
                            return Pad(12).Region() == TPadRegion{127, 48, 48, 48};
                        }},
                   });
    // "Custom" was listed as long as no map had been loaded, and it goes once a map is named.
    EXPECT_THAT(CaptionsOf(Main, {"Trigger Map: DEFAULT LAYOUT"}), Not(Contains("Custom")));

    Pick(Main, {"Trigger Map: DEFAULT LAYOUT", "Save Trigger Map..."}, Path("Mine.ini"));
    // The dialog starts in the folder of the trigger maps even though the file is then saved
    // elsewhere.
    EXPECT_EQ(LastRequest.InitialDir, GetGlobals().Directories.TriggerMapDir);
    EXPECT_THAT(Globals.Folder.Read("Mine.ini"), HasSubstr("RootNote=51"));
    // The pointer leaves the button and comes back, so that the status text is made anew and names
    // the map just saved.
    MoveTo(Find("BankSelectButton"));
    MoveTo(Find("MenuButton"));
    Tick();
    EXPECT_EQ(StatusText(), "Main Menu   [Trigger Map = MINE]   [1 Output]");
}

TEST_F(TopBarMenus, AMapRecordedInAnotherLetterCaseIsNamedButNotChecked)
{
    // As a kit made where names ignore letter case records it.
    const std::string shipped = platform::FromStoredPath(KESTU_SHIPPED_DATA "/Trigger Maps/General MIDI.ini");
    // The file is called "Rock.map", but the effect below records "rock.map". The name also shows
    // that maps ending in .map are listed beside those ending in .ini.
    Globals.Folder.Write("Kestu Data/Trigger Maps/Rock.map", platform::ReadFileBytes(shipped));
    Globals.Folder.Write("Kestu Data/Trigger Maps/Default.ini", platform::ReadFileBytes(shipped));
    Effect.SetTriggerMapFileName(std::string("rock.map"));

    Main();
    EXPECT_THAT(MenuCaptions(), Contains("Trigger Map: ROCK"));
    EXPECT_THAT(MenuCaptions({"Trigger Map: ROCK"}),
                ElementsAre("Learn Trigger Notes...", "Save Trigger Map...", "Save Trigger Map As Default", "-",
                            "Default", "Rock"));
    // The parent caption is taken from the recorded name, while the check mark needs a file name
    // that is equal in every letter.
    EXPECT_FALSE(MenuItem({"Trigger Map: ROCK", "Rock"}).Checked);
    CloseMenu();
}

TEST_F(TopBarMenus, AKitIsSavedClearedAndLoadedAgain)
{
    // Two layers on pad 3 read as "ab" below.
    LoadLayers(3, 2);
    // No path is given, as when the dialog is cancelled: nothing is saved and the kit stays
    // without a name.
    Pick(Kit, {"Save Drum Kit..."});
    EXPECT_EQ(KitButtonCaption(), "(no kit)");
    Pick(Kit, {"Save Drum Kit..."}, Path("Gone/Funk.dkt"));
    EXPECT_THAT(TakeMessage(), HasSubstr("Funk.dkt"));

    Globals.Folder.MakeFolder("Kits");
    Pick(Kit, {"Save Drum Kit..."}, Path("Kits/Plain.dkt"));
    Pick(Kit, {"Save Drum Kit + Samples In Folder..."}, Path("Kits/Funk.dkt"));
    // The second save proposes the name from the first one, so saving also sets the current kit.
    EXPECT_EQ(LastRequest.FileName, "Plain.dkt");
    // Only the save with samples makes a folder. The plain save leaves nothing but its own file.
    EXPECT_THAT(ListSubFolders(Path("Kits")), ElementsAre("Funk Samples"));
    EXPECT_EQ(KitButtonCaption(), "Funk");

    TCaptions imports = CaptionsOf(Kit, {"Import"});
    // The SFZ import is not among the visible items, and the loop below relies on that by giving
    // each importer the same .dkt file.
    EXPECT_THAT(imports, AllOf(SizeIs(6), Not(Contains("Import SFZ..."))));
    std::vector<TMenuPath> loaders = {{"Load Drum Kit..."}};
    for (const std::string& import : imports)
        loaders.push_back({"Import", import});
    // Each importer has to read an ordinary kit as well. The kit is cleared before each round, so
    // that the layers cannot be left over from the previous one.
    for (const TMenuPath& loader : loaders) {
        Pick(Kit, {"New Drum Kit"});
        // Layer letters and caption are joined to check both at once: an emptied pad adds nothing,
        // a loaded one gives "ab" in front of "Funk".
        EXPECT_EQ(LayerLetters(3) + KitButtonCaption(), "(no kit)");
        Pick(Kit, loader, Path("Kits/Funk.dkt"));
        // The kit is not complete as soon as the pick returns, so a second is allowed to pass.
        Advance(1000ms);
        EXPECT_EQ(LayerLetters(3) + KitButtonCaption(), "abFunk") << loader.back();
    }

    // The next and the previous kit are the neighbours in the folder of the current one, here Funk
    // and Plain.
    Pick(AltKit, {"Next Drum Kit  -  Ctrl + ]"});
    Advance(1000ms);
    EXPECT_EQ(KitButtonCaption(), "Plain");
    Pick(AltKit, {"Prev Drum Kit  -  Ctrl + ["});
    Advance(1000ms);
    EXPECT_EQ(KitButtonCaption(), "Funk");
    Pick(Kit, {"New Drum Kit"});
    AltKit();
    // Without a current kit there is no folder to step through.
    EXPECT_FALSE(MenuItem({"Next Drum Kit  -  Ctrl + ]"}).Enabled);
}

TEST_F(TopBarMenus, OtherWaysOfSavingAKit)
{
    LoadLayers(0, 1);
    const std::string inProject = "Save Drum Kit + Samples In Project Folder...";
    // The item appears only when the host names a project folder, so its absence is checked before
    // one is set.
    EXPECT_THAT(CaptionsOf(Kit), Not(Contains(inProject)));
    Host.ProjectPath = Globals.Folder.MakeFolder("Song");
    Pick(Kit, {inProject}, Path("Song/a.dkt"));
    EXPECT_EQ(LastRequest.InitialDir, Host.ProjectPath);
    Pick(Opener(&TMenus::ShowMissingSamplesWarningMenu), {"Save Drum Kit + Samples In Folder"}, Path("Song/b.dkt"));
    PickHidden(DrumKitMenu(*Window, {}), {"Export Kit (One Large File)"}, Path("Song/c.dkt"));
    PickHidden(DrumKitMenu(*Window, {}), {"Export", "Export SFZ..."}, Path("Song/d.sfz"));
    EXPECT_THAT(FilesIn("Song"), ElementsAre("a.dkt", "b.dkt", "c.dkt", "d.sfz"));
    // Three of the four ways put the samples into a folder named after the kit, and the SFZ export
    // does not.
    EXPECT_THAT(ListSubFolders(Path("Song")), ElementsAre("a Samples", "b Samples", "c Samples"));

    // The file comes from the export above. The imported kit is named after it, without the
    // extension.
    PickHidden(DrumKitMenu(*Window, {}), {"Import", "Import SFZ..."}, Path("Song/d.sfz"));
    EXPECT_EQ(Effect.DrumKitInfo().KitName, "d");
}

TEST_F(TopBarMenus, KitFoldersBecomeSubMenus)
{
    // Beside real kits there are things to leave out: a text file, the sample folder belonging to
    // kit A, and a folder without any kit in it.
    for (const char* name :
         {"b.sfz", "A.sfz", "readme.txt", "A samples/x.sfz", "Rock/Hard/c.sfz", "Rock/Hard/d.sfz", "Empty/a.wav"})
        Globals.Folder.Write(std::string("Library/") + name, "<region>");
    // The list is emptied because the item for choosing a folder is offered only while there is
    // none.
    Options().DrumKitDirs = TTextInfoBundle{};
    Pick(Kit, {"Choose Drum Kit Folder..."}, Path("Library"));
    EXPECT_THAT(CaptionsOf(Kit), Not(Contains("Choose Drum Kit Folder...")));
    EXPECT_THAT(CaptionsOf(Kit, {"Library"}), ElementsAre("[Rock]", "A", "b"));

    Pick(Kit, {"Library", "[Rock]", "[Hard]", "d"});
    Advance(1000ms);
    Kit();
    SaveScreenshot("Kit menu");
    // The loaded kit appears twice, in the library and in the list of its own folder at the end of
    // the menu, and must be checked in both places.
    EXPECT_TRUE(MenuItem({"Library", "[Rock]", "[Hard]", "d"}).Checked && MenuItem({"d"}).Checked);
    EXPECT_FALSE(MenuItem({"c"}).Checked);
    EXPECT_THAT(MenuCaptions(), ElementsAre("New Drum Kit", "-", "Load Drum Kit...", "Import", "-", "Save Drum Kit...",
                                            "Save Drum Kit + Samples In Folder...", "-", "Library", "-", "c", "d"));
    CloseMenu();

    // The new file shows without reopening the editor, so the list is not fixed when the window
    // opens.
    Pick(Kit, {"Save Drum Kit..."}, Path("Library/New.dkt"));
    EXPECT_THAT(CaptionsOf(Kit, {"Library"}), Contains("New"));
}

// As when a data folder was copied whole onto another machine, where the folders that its options name are not.
TEST_F(TopBarMenus, KitFoldersThatAreGoneGiveWayToTheDataFoldersOwnUntilTheyComeBack)
{
    // Both folders are missing. Only the second has a namesake in the data folder, which is
    // created later.
    const TTextInfoBundle listed{{"Mine", Globals.Folder / "Gone/Mine"}, {"Drum Kits", Globals.Folder / "Gone/Kits"}};
    Options().DrumKitDirs = listed;
    // The editor is opened again after each change on disk, so that the folders are looked up
    // anew.
    Reopen();
    EXPECT_THAT(CaptionsOf(Kit), Contains("Choose Drum Kit Folder...")) << "with no kit folder there at all";

    Globals.Folder.Write("Kestu Data/Drum Kits/Starter Kit.sfz", "<region>");
    Reopen();
    // The stored path still points to the missing folder, yet the entry now leads to the one of
    // the same name in the data folder.
    EXPECT_THAT(CaptionsOf(Kit, {"Drum Kits"}), ElementsAre("Starter Kit"));
    EXPECT_THAT(CaptionsOf(Kit), AllOf(Not(Contains("Mine")), Not(Contains("Choose Drum Kit Folder..."))));

    Globals.Folder.Write("Gone/Mine/Rock.sfz", "<region>");
    Reopen();
    EXPECT_THAT(CaptionsOf(Kit), IsSupersetOf({"Mine", "Drum Kits"}));
    EXPECT_THAT(CaptionsOf(Kit, {"Mine"}), ElementsAre("Rock"));
    // The replacement applies to the menu alone. If it were stored, "Mine" could not have come
    // back.
    EXPECT_EQ(Options().DrumKitDirs.Get(), listed);
}

TEST_F(TopBarMenus, OptionsMenuChangesTheSkinAndReachesTheDesktop)
{
    Globals.Folder.MakeFolder("Kestu Data/Skins/Bare");
    // The option and the loaded skin have to agree, and the name is checked too, because two equal
    // paths could also mean that the old skin stayed.
    const auto isBare = [&] {
        return Options().CurSkinDirectory.Get().find("Bare") != std::string::npos &&
               Window->Skin().Directory() == Options().CurSkinDirectory.Get();
    };
    const auto opened = [&](const std::string& target) {
        // The target is captured by value, because the returned condition runs after the parameter
        // is gone. Only the latest request counts, so an earlier case cannot satisfy a later one.
        return
            [this, target] { return !Desktop.ShellRequests.empty() && Desktop.ShellRequests.back().Target == target; };
    };
    // The manual is offered only when its file exists, so this comes before the file is written.
    EXPECT_THAT(CaptionsOf(Settings), Not(Contains("Manual...")));
    const std::string manual = Globals.Folder.Write("Kestu Data/Kestu Manual.pdf");
    RunCases(Settings, {
                           {{"Manual..."}, opened(manual)},
                           {{"Show Data Folder..."}, opened(GetGlobals().Directories.KestuDataDir)},
                           {{"Contact Support..."}, opened(std::string(SupportUrl))},
                       });
    Desktop.ShellResult = platform::ShellNoAssociation;
    Pick(Settings, {"Show Data Folder..."});
    // The wording after the prefix may depend on the platform, so it is only required that there
    // is some.
    EXPECT_THAT(TakeMessage(), AllOf(StartsWith("Error: "), SizeIs(Gt(std::string("Error: ").size()))));
    Desktop.ShellResult = platform::ShellFileNotFound;
    Pick(Settings, {"Contact Support..."});
    EXPECT_THAT(TakeMessage(), StartsWith("Unable to open internet browser."));

    EXPECT_THAT(MemoOf(Settings, {"About..."}, "About"),
                Contains("Kestu: Percussion Sampler - Version 1.0.0.0 " + platform::GetPlatformName()));

    GetGlobals().HostProperties.HostName = "Some Host";
    bool wasShown = false;
    // The value is read while the form is open, so the diagnostics must be filled in before the
    // preferences show. The flag starts as false, which makes a form that never opens fail the
    // test.
    WhenModal([&](TForm&) { wasShown = Options().Diagnostics.Get().HostName == "Some Host"; });
    Pick(Settings, {"Preferences..."});
    EXPECT_TRUE(wasShown);

    Pick(Settings, {"Skin", "Bare"});
    // The folder holds no images. Whatever the load reports about that is taken away here, since
    // it is not what is tested.
    TakeMessage();
    EXPECT_TRUE(isBare());
    Settings();
    EXPECT_TRUE(MenuItem({"Skin", "Bare"}).Checked);
}

TEST_F(TopBarMenus, DebugMenuAppearsWithItsMarkerFile)
{
    EXPECT_EQ(TryFind(*Window, "DebugButton"), nullptr);
    // The window is closed before the globals are replaced, and the marker file has to be there
    // when they are set up again.
    Window.reset();
    Globals.Folder.Write("ShowDebugMenu.txt");
    ResetGlobals(Globals.Folder.Path());
    Reopen();
    // The host is described after the reset, because the new globals would not carry over values
    // set before it.
    GetGlobals().HostProperties.HostName = "Some Host";
    GetGlobals().HostProperties.HostVersion = 7;
    Host.ProjectPath = "Songs";

    const auto debug = Button("DebugButton");
    const std::pair<const char*, const char*> messages[] = {
        {"Get Project Path", "Songs"},
        {"Show Host Name and Version", R"(Host: "Some Host" - Version: "7")"},
        {"Test Exception...", "Error: Unhandled test exception."},
        {"Test Handled Exception...", ""},
    };
    // The handled exception must leave no message, while the unhandled one is caught further out
    // and shown with the prefix "Error: ".
    for (const auto& [item, message] : messages) {
        Pick(debug, {item});
        EXPECT_EQ(TakeMessage(), message);
    }
    EXPECT_THAT(MemoOf(debug, {"Get Plugin Context"}, "Plugin Context"),
                AllOf(SizeIs(18), Contains("canDoSizeWindow : 1")));
}

} // namespace
} // namespace kestu::editor::menu_test
