/*
 * Checks how TKestuOptions reads and writes its settings, which are kept as named text items in a
 * TAutoFile. OptionsFrom turns a list of items into a file and loads it, so a test can state the
 * stored text directly, including text that the options themselves would not write. The rule
 * behind the tests is that a bad or missing key affects its own setting and leaves the others
 * readable.
 */
#include "shared/KestuOptions.h"

#include "shared/AutoFile.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::shared {
namespace {

using testing::ElementsAre;

// The items keep their order in the file. The folder can go at the end, since the options are
// loaded before that.
TKestuOptions OptionsFrom(std::initializer_list<TAutoFile::TItem> items)
{
    TAutoFile file;
    for (const auto& [name, value] : items)
        file.AddString(name, value);
    const test::TTempFolder folder;
    file.SaveToFile(folder / "options");
    TKestuOptions options;
    options.Load(folder / "options");
    return options;
}

TEST(Options, EveryKeySurvivesALoadAndASaveInItsPlace)
{
    // Listed in the order in which Save writes them, as the comparison at the end includes the
    // order. The folders "b" and "a" stay unsorted, and their keys are numbered from 0.
    const std::initializer_list<TAutoFile::TItem> items = {
        {"BrowserFontSize", "9"},           {"LastDrumKitDir", "Kits"},        {"AutoSelectPad", "True"},
        {"DefaultNumberOfOutputs", "16"},   {"PreviewVolume", "33"},           {"PreviewOnOff", "False"},
        {"SkinDirectory", "Skin"},          {"HotKeysEnabled", "False"},       {"OneClickTriggersPad", "False"},
        {"NormaliseSamples", "False"},      {"BrowserDefaultsOpen", "True"},   {"MidiThru", "False"},
        {"SendMidiFromMouseInput", "True"}, {"MuteDrumPadOnMouseUp", "False"}, {"InvertDrumPads", "True"},
        {"ShowExtraMenuOptions", "True"},   {"ErrorReportingEnabled", "True"}, {"LastPadDir", "Cells"},
        {"EmbedSamples", "NEVER"},          {"SampleLoadQuality", "HIGH"},     {"SampleDirCount", "2"},
        {"SampleDirectoryName0", "b"},      {"SampleDirectoryPath0", "B"},     {"SampleDirectoryName1", "a"},
        {"SampleDirectoryPath1", "A"},      {"DrumKitDirCount", "1"},          {"DrumKitDirectoryName0", "k"},
        {"DrumKitDirectoryPath0", "K"},     {"SampleEditorCount", "1"},        {"SampleEditorName0", "e"},
        {"SampleEditorPath0", "E"},
    };
    const TKestuOptions options = OptionsFrom(items);
    // The volume is stored in percent and held as a fraction, so 33 must give 0.33 and be written
    // as 33 again.
    EXPECT_EQ(options.PreviewVolume, 0.33f);
    EXPECT_EQ(options.EmbedSamples, esNever);

    const test::TTempFolder folder;
    options.Save(folder / "options");
    TAutoFile saved;
    ASSERT_TRUE(saved.LoadFromFile(folder / "options"));
    EXPECT_THAT(saved.ItemList(), testing::ElementsAreArray(items));
}

TEST(Options, ADamagedFileGivesTheValuesOfMissingKeys)
{
    const test::TTempFolder folder;
    folder.Write("ExtraOptions.ini", "[ExtraOptions]\nShowLoopPlayMode=no");
    TKestuOptions options;
    // The magic is right, but the length after it is far larger than the file, so no item can be
    // read and Load still returns normally.
    options.Load(folder.Write("options", "AutoFileData\x7F\x7F\x7F\x7F"));
    EXPECT_FALSE(options.OneClickTriggersPad);
    EXPECT_TRUE(options.BrowserDefaultsOpen);
    EXPECT_EQ(options.DefaultNumberOfOutputs, 4);
    // The ini file beside the options says "no", and the setting is true nonetheless.
    EXPECT_TRUE(options.ShowLoopPlayMode);
}

TEST(Options, AnUnfitValueCostsOnlyItsOwnKey)
{
    // Not a number, zero, an odd number and one above 32 all give 4, whereas the 16 in the first
    // test is taken.
    for (const char* outputs : {"x", "0", "7", "34"}) {
        const TKestuOptions options = OptionsFrom({{"BrowserFontSize", "big"},
                                                   {"DefaultNumberOfOutputs", outputs},
                                                   {"EmbedSamples", "never"},
                                                   {"InvertDrumPads", "true"}});
        EXPECT_EQ(options.BrowserFontSize, 8);
        EXPECT_EQ(options.DefaultNumberOfOutputs, 4) << outputs;
        // The words of this key are matched by case: "NEVER" is known and "never" is not, while
        // booleans also take "true".
        EXPECT_EQ(options.EmbedSamples, esWhenRequired);
        EXPECT_TRUE(options.InvertDrumPads);
    }
}

TEST(Options, ListsOfEarlyVersionsAndListsWithGapsAreRead)
{
    // The sample folder has neither a count nor entries 0 and 1, and is still found at 2. The huge
    // count must not lead to as many steps or entries. Entry 0 of the editors has a path but no
    // name and is dropped.
    const TKestuOptions options = OptionsFrom({
        {"SampleDirectoryName2", "s"},
        {"SampleDirectoryPath2", "S"},
        {"SampleEditorCount", "2147483647"},
        {"SampleEditorPath0", "Nameless"},
        {"SampleEditorName1", "e"},
        {"SampleEditorPath1", "E"},
        {"WaveEditor", R"(C:\Tools\MyEditor.exe)"},
    });
    EXPECT_THAT(options.SampleDirs.Get(), ElementsAre(TTextInfo{"s", "S"}));
    // The single WaveEditor key becomes the first entry, named after its file without folder and
    // ending, although the path is separated by backslashes.
    EXPECT_THAT(options.SampleEditors.Get(),
                ElementsAre(TTextInfo{"MyEditor", R"(C:\Tools\MyEditor.exe)"}, TTextInfo{"e", "E"}));
}

} // namespace
} // namespace kestu::shared
