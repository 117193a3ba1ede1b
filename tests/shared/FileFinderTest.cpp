/*
 * Checks where TFileFinder looks for a sample whose stored path no longer fits, and what it asks
 * the user when it finds nothing. The fixture gives it a kit folder and a kit name inside a
 * temporary folder; the tests then create files and look at which one wins. A mocked prompt
 * scripts the user's answers. What one search finds affects the next, so the order of the calls
 * within a test matters.
 */
#include "shared/FileFinder.h"

#include "platform/system/Files.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::shared {
namespace {

using testing::Return;

struct TMockPrompt : IMissingFilePrompt {
    MOCK_METHOD(TMissingFileAnswer, AskAboutMissingFile, (const std::string&, int, int), (override));
    MOCK_METHOD(std::string, ChooseFile, (const std::string&), (override));
    MOCK_METHOD(std::string, ChooseFolder, (), (override));
    MOCK_METHOD(void, BeginSearch, (const std::string&), (override));
    MOCK_METHOD(void, UpdateSearchPath, (const std::string&), (override));
    MOCK_METHOD(void, EndSearch, (), (override));
};

class FileFinder : public testing::Test {
protected:
    FileFinder()
    {
        Finder.SetBaseFilePath(Folder.MakeFolder("Kit"));
        Finder.SetDrumKitName("Funk");
    }

    // FileFound rewrites its argument to the path it found, so the copy is what gets returned.
    std::string Find(std::string stored) { return Finder.FileFound(stored) ? stored : "not found"; }

    test::TTempFolder Folder;
    TFileFinder Finder;
};

TEST_F(FileFinder, TriesItsPlacesInOrder)
{
    const std::string stored = R"(Sub\Kick.wav)";
    Finder.AddSearchPath(Folder / "Older");
    Finder.AddSearchPath(Folder / "Newer");
    Finder.AddSearchPath(Folder / "Gone");
    // With no prompt set, a miss just gives false, and search folders that do not exist do no
    // harm.
    EXPECT_EQ(Find(stored), "not found");

    // Each file lies in a place that comes before those so far.
    for (const char* name : {"Older/x/Kick.wav", "Kit/Funk Samples/Kick.wav", "Kit/Sub/Kick.wav"}) {
        Folder.Write(name);
        EXPECT_EQ(Find(stored), Folder / name);
    }
    Folder.Write("Newer/Snare.wav");
    Folder.Write("Older/x/Snare.wav");
    // The folder Older/x is remembered from the first kick, and so beats Newer, although Newer was
    // added later than Older.
    EXPECT_EQ(Find(R"(C:\Old\Snare.wav)"), Folder / "Older/x/Snare.wav") << "where the kick was found";
    Folder.Write("Newer/Tom.wav");
    Folder.Write("Older/Tom.wav");
    // Among the search paths themselves, the one added later goes first.
    EXPECT_EQ(Find("Tom.wav"), Folder / "Newer/Tom.wav");
}

TEST_F(FileFinder, PathsBelowTheKitMoveWithIt)
{
    const std::string sample = Folder.Write("Kit/Sub/É.wav");
    std::string stored = sample;
    Finder.MakePathRelative(stored);
    EXPECT_EQ(stored, R"({DrumKit}Sub\É.wav)");
    // The token, the folder and the file name are matched without regard to case, even for É. The
    // files are compared, not the texts, as the spelling may differ.
    EXPECT_TRUE(platform::IsSameFile(Find(R"({drumkit}sub\é.WAV)"), sample));

    // An empty base changes nothing, nor does "Ki", which begins the text of the path but is no
    // parent folder of it.
    for (const std::string& base : {std::string(), Folder / "Ki"}) {
        TFileFinder::MakePathRelative(stored = sample, base);
        EXPECT_EQ(stored, sample);
    }
}

TEST_F(FileFinder, AsksUntilTheFileIsFoundOrIgnored)
{
    const auto prompt = std::make_shared<testing::NiceMock<TMockPrompt>>();
    Finder.SetPrompt(prompt);
    Finder.SetCurrentLayer(7);
    // Two questions for one file: choosing no file after mfOpen brings the question back, and
    // mfSearch then leads to a folder.
    EXPECT_CALL(*prompt, AskAboutMissingFile(Folder / "Kit/a.wav", 0, 7))
        .WillOnce(Return(mfOpen))
        .WillOnce(Return(mfSearch));
    EXPECT_CALL(*prompt, ChooseFile).WillOnce(Return(""));
    EXPECT_CALL(*prompt, ChooseFolder).WillOnce(Return(Folder / "Far"));
    EXPECT_CALL(*prompt, BeginSearch).Times(testing::AnyNumber());
    // Must follow the general expectation, because gmock tries the newest first. Pad 0 and layer 7
    // are shown counted from 1.
    EXPECT_CALL(*prompt, BeginSearch("Pad 1, Layer 8: a.wav"));
    const std::string a = Folder.Write("Far/1/a.wav"), b = Folder.Write("Far/2/b.wav");
    EXPECT_EQ(Find("{DrumKit}a.wav"), a);
    EXPECT_EQ(Find("b.wav"), b) << "the chosen folder is searched from then on";

    // After mfIgnoreAll a question about d.wav would match no expectation and fail the test.
    // InvalidateSearchParameters ends the silence, hence the second answer.
    EXPECT_CALL(*prompt, AskAboutMissingFile("c.wav", 0, 7)).WillOnce(Return(mfIgnoreAll)).WillOnce(Return(mfIgnore));
    EXPECT_EQ(Find("c.wav"), "not found");
    EXPECT_EQ(Find("d.wav"), "not found");
    Finder.InvalidateSearchParameters();
    EXPECT_EQ(Find("c.wav"), "not found");
}

} // namespace
} // namespace kestu::shared
