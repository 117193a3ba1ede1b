/*
 * Checks how the editor finds a skin, loads its images and settles its configuration. A test
 * writes skin folders into the temporary data folder, sets CurSkinDirectory, and calls Reopen or
 * LoadSkin; the colour of the main page then tells which skin was taken. Further tests read
 * configurations directly, to pin the default of each kind of key, and follow one shared ini file
 * through its changes.
 */
#include "editor/EditorFixture.h"

#include "editor/skin/SharedIniFile.h"
#include "editor/skin/Skin.h"
#include "support/Pictures.h"

namespace kestu::editor {
namespace {

using namespace platform;
using testing::ElementsAre;

class Skins : public TEditorFixture {
protected:
    /// A skin without a configuration, whose page is one colour.
    std::string WriteSkin(const std::string& name, TColor color)
    {
        // One small picture is enough for the folder to count as a skin, since MainPanel.png is
        // what the main page shows.
        Globals.Folder.Write("Kestu Data/Skins/" + name + "/MainPanel.png",
                             test::EncodePng(*test::SolidImage(4, 4, color)));
        return Globals.Folder / ("Kestu Data/Skins/" + name);
    }

    TColor PageColor()
    {
        // Time has to pass before the pixel is read, so that the page is drawn with the skin just
        // loaded. The point lies inside the 4 by 4 picture.
        Advance();
        return ColorAt(Window->MainPage(), {1, 1});
    }
};

TEST_F(Skins, TheShippedSkinHoldsEveryImageThatItNames)
{
    const TSkin& skin = Window->Skin();
    EXPECT_EQ(skin.LoadError(), "");
    const TSharedIniFile ini = GetSharedIniFile(JoinPath(skin.Directory(), "config.ini"));
    const std::vector<std::string> links = ini->ReadSection("Image Links");
    // Without this an empty list would pass, because the loop below would check nothing.
    EXPECT_GT(links.size(), 100u);
    // A link names a file, while the skin knows its images without the extension, so the extension
    // is cut off first.
    for (const std::string& key : links)
        EXPECT_TRUE(skin.Image(ChangeFileExt(ini->ReadString("Image Links", key, ""), ""))) << key;
    // These are checked by name, whether or not a link refers to them.
    for (const char* name : {"FolderOpened", "FolderClosed", "WaveIcon", "CellIcon", "DrumKitIcon"})
        EXPECT_TRUE(skin.Image(name)) << name;
}

TEST_F(Skins, AMissingSkinFallsBackToTheStandardOneAndThenToTheFirst)
{
    Options().CurSkinDirectory = Globals.Folder / "Gone";
    Reopen();
    // There is no skin to fall back to yet, so the page stays white.
    EXPECT_EQ(PageColor(), clWhite);
    SaveScreenshot("NoSkin");

    // Each step adds a skin that comes before those so far.
    const std::pair<const char*, TColor> steps[] = {{"Beta", clRed}, {"alpha", clBlue}, {"Gem (vt)", clLime}};
    for (const auto& [name, color] : steps) {
        WriteSkin(name, color);
        Window->LoadSkin();
        EXPECT_EQ(PageColor(), color) << name;
    }
}

TEST_F(Skins, AnImageThatCannotBeDecodedIsMissingAndReported)
{
    Options().CurSkinDirectory = WriteSkin("Damaged", clRed);
    // The bytes are no PNG, so the file exists but cannot be decoded.
    Globals.Folder.Write("Kestu Data/Skins/Damaged/MainKnob.png", "no picture");
    Reopen();
    EXPECT_THAT(TakeMessage(), testing::HasSubstr("MainKnob.png"));
    EXPECT_EQ(PageColor(), clRed) << "the images after it are loaded";
}

TEST_F(Skins, AnOldSkinKeepsTheSettingsBeforeItAndOneWithoutSettingsTakesTheBuiltInOnes)
{
    // This has to be read before another skin is loaded, because the directory of the current skin
    // changes with it.
    const std::string shippedSlider =
        GetSharedIniFile(JoinPath(Window->Skin().Directory(), "config.ini"))->ReadString("Colors", "SliderColor", "");
    Options().CurSkinDirectory = WriteSkin("Old", clRed);
    // The colour in config.txt is not taken over: the slider keeps the one from the shipped skin
    // that was loaded before.
    Globals.Folder.Write("Kestu Data/Skins/Old/config.txt", "[Colors]\nSliderColor=$00123456\n");
    Window->LoadSkin();
    EXPECT_EQ(PageColor(), clRed);
    EXPECT_EQ(Window->Skin().Config().SliderColor, shippedSlider);

    Options().CurSkinDirectory = WriteSkin("Bare", clBlue);
    Window->LoadSkin();
    EXPECT_EQ(PageColor(), clBlue);
    const TSkinConfig& config = Window->Skin().Config();
    // The pairs refer to the strings inside the configuration, so no other skin may be loaded
    // until the loop is done.
    const std::pair<const std::string&, const char*> builtIn[] = {
        {config.SliderColor, "$00808080"},
        {config.WaveformDisplay.AmpEnvColor, "$00808080"},
        {config.WaveformDisplay.PitchEnvColor, "$000000FF"},
        {config.WaveformDisplay.WaveformColor, "$00464037"},
        {config.InfoTextColor, "$00000000"},
        {config.DrumPadSoloOutlineColor, "$0000FFFF"},
        {config.Knobs.RKnob.ImageStrip, "AmpKnobs"},
        {config.Knobs.T2Knob.ImageStrip, "PitchKnobs"},
        {config.Knobs.PreviewVolume.ImageStrip, "PreviewVolumeKnob"},
        {config.Panels.OptionsPage, "SetupPanel"},
        {config.Buttons.Solo.ButtonOn, "SoloButtonLight"},
        {config.Buttons.CollapseFoldersButton.ButtonOnMouseOver, "LcdButtonState"},
        {config.WaveformDisplay.ButtonWide.ButtonOnMouseOver, "LcdButtonWide"},
        {config.PadInfo[9].MultiSelectedBitmap, "PadMultiSelected"},
        {config.InfoTextPos2.Width, "282"},
    };
    for (const auto& [value, expected] : builtIn)
        EXPECT_EQ(value, expected);
    EXPECT_EQ(config.Images.size(), 37u);
    EXPECT_EQ(config.Images.back(), "WaveIcon");
    EXPECT_EQ(config.SelectedNodeAlpha, 35);
}

TEST(SkinConfig, KeysThatAreMissingFollowOthersOrTheirDefaults)
{
    const test::TTempFolder folder;
    TSkinConfig config;
    config.ResetToDefault();
    config.LoadFromFileINI(folder.Write("config.ini",
                                        "[browser icons]\nIcon\n[Image Files]\na.b.png\n"
                                        "[Colors]\nlabeltextcolor=$0000FF00\nInfoTextColor=5\n"
                                        "[Other Settings]\nInfoTextPos2Left=60\nShowLabels=0\n"
                                        "[Image Links]\nwfdSampleItemButtonOff=a.b.png\n15PadSelected=p.png"));
    // Only the last extension is cut off, so "a.b.png" becomes "a.b". The image files come before
    // the browser icons, although the text lists them the other way round.
    EXPECT_THAT(config.Images, ElementsAre("a.b", "Icon"));
    // No key sets this colour, so it follows the label text colour, whose key is matched in any
    // letter case.
    EXPECT_EQ(SkinColorToInt(config.PadControlLabelColor), clLime);
    EXPECT_EQ(config.InfoTextColor, "5");
    // A colour missing from a file that was read becomes $00000000, not the $00808080 of a skin
    // without a configuration.
    EXPECT_EQ(config.SliderColor, "$00000000");
    // Only the left position is in the file, and the width keeps its default.
    EXPECT_EQ(config.InfoTextPos2.Left + "," + config.InfoTextPos2.Width, "60,282");
    EXPECT_FALSE(config.ShowLabels);
    EXPECT_EQ(config.Buttons.CollapseFoldersButton.ButtonOff, "a.b");
    EXPECT_EQ(config.Buttons.CollapseFoldersButton.ButtonOn, "LcdButtonState") << "no key sets it";
    // The number in front of the key selects the pad, and a pad picture without a key stays empty.
    EXPECT_EQ(config.PadInfo[15].SelectedBitmap, "p");
    EXPECT_EQ(config.PadInfo[15].PadBitmap, "");
}

TEST(SharedIniFile, UsersOfOnePathShareACopyThatTheLastWritesBack)
{
    const test::TTempFolder folder;
    TSharedIniFile first = GetSharedIniFile(folder.Write("a.ini", "lead\n\n[A]\nx=0x1F\n\ny =1\n[B]\nb=yes\n[a]\nz=1"));
    // The folder "sub" does not exist: the path is reduced to its plain form before it is
    // compared, in any letter case.
    TSharedIniFile second = GetSharedIniFile(folder / "sub/../A.INI");
    EXPECT_THAT(first->ReadSections(), ElementsAre("A", "B"));
    EXPECT_EQ(first->ReadInteger("a", "X", 0), 31);
    // The line reads "y =1", so the key ends in a blank and "y" alone is not found.
    EXPECT_EQ(first->ReadString("A", "y", "missing"), "missing");
    EXPECT_FALSE(first->ReadBool("B", "b", false));

    first->WriteBool("A", "X", true);
    first->DeleteKey("A", "z");
    // Deleting from a section that is not there creates it, which is why an empty [C] ends the
    // written text.
    first->DeleteKey("C", "none");
    first->EraseSection("b");
    first.reset();
    // The change made through the first pointer outlives it, because both shared one copy.
    EXPECT_EQ(second->ReadInteger("A", "x", 0), 1);
    second.reset();
    EXPECT_EQ(folder.Read("a.ini"), "lead\r\n\r\n[A]\r\nX=1\r\ny =1\r\n\r\n[C]\r\n");
}

} // namespace
} // namespace kestu::editor
