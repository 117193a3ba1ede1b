/*
 * Covers the helpers that number, list and search files, and the text helpers beside them. The
 * file tests build small trees in a temporary folder whose names differ in case or look like
 * something else, such as a folder named sub.wav, so that a wrong comparison changes the result.
 */
#include "shared/FileUtils.h"

#include "shared/TextUtils.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::shared {
namespace {

using testing::ElementsAre;

TEST(FileUtils, TheNumberOfANameIsRaised)
{
    // The second argument is the least number of digits, so 099 becomes 100 and 7 becomes 08. A
    // number counts only at the end of the name, which is why "Café 1 a" gains a new one. The last
    // case exceeds 64 bits, so the digits cannot go through a built-in integer.
    const std::pair<const char*, const char*> cases[] = {{"Kick.wav", "Kick 01.wav"},
                                                         {"Kick7.wav", "Kick 08.wav"},
                                                         {"Kick  099.wav", "Kick 100.wav"},
                                                         {"Café 1 a", "Café 1 a 01"},
                                                         {"é 99999999999999999999.wav", "é 100000000000000000000.wav"}};
    for (const auto& [name, next] : cases)
        EXPECT_EQ(IncrementFileNameNumber(name, 2), next);

    const test::TTempFolder folder;
    folder.Write("Pad 01.wav");
    // Pad.wav exists and so does Pad 01.wav, so the count goes on to 02.
    EXPECT_EQ(MakeUniqueFileName(folder.Write("Pad.wav")), folder / "Pad 02.wav");
}

TEST(FileUtils, FilesAreListedAndWalkedInTheOrderOfTheirNames)
{
    const test::TTempFolder folder;
    for (const char* name : {"c.wav", "B.WAV", "a.wav", "b.txt", "sub.wav/d.wav"})
        folder.Write(name);
    // Sorted by bytes, B.WAV would come first. The folder sub.wav fits the mask but is not a file.
    EXPECT_THAT(ListFiles(folder.Path(), "*.wav"), ElementsAre("a.wav", "B.WAV", "c.wav"));
    EXPECT_THAT(ListSubFolders(folder.Path()), ElementsAre("sub.wav"));
    EXPECT_EQ(GetNextFile(folder / "B.WAV", "*.wav"), folder / "c.wav");
    // At either end of the list, or for a name that is not in it, the path comes back unchanged.
    EXPECT_EQ(GetNextFile(folder / "c.wav", "*.wav"), folder / "c.wav");
    EXPECT_EQ(GetPreviousFile(folder / "a.wav", "*.wav"), folder / "a.wav");
    EXPECT_EQ(GetPreviousFile(folder / "z.wav", "*.wav"), folder / "z.wav");
}

TEST(FileUtils, ASearchGoesDepthFirstAndPrefersTheExactName)
{
    const test::TTempFolder folder;
    for (const char* name : {"a/KICK.wav", "a/deep/Kick.wav", "b/Kick.wav"})
        folder.Write(name);
    std::vector<std::string> entered;
    // a/KICK.wav is met first but differs in case, so the walk goes on to the exact name and stops
    // there, without entering b.
    EXPECT_EQ(SearchFileRecursive(folder.Path(), "Kick.wav", true, [&](const auto& f) { entered.push_back(f); }),
              folder / "a/deep/Kick.wav");
    EXPECT_THAT(entered, ElementsAre(folder.Path(), folder / "a", folder / "a/deep"));
    // No name matches exactly here, so the first that matches without regard to case is taken.
    EXPECT_EQ(SearchFileRecursive(folder.Path(), "kick.WAV", true), folder / "a/KICK.wav");
    EXPECT_EQ(SearchFileRecursive(folder.Path(), "Kick.wav", false), "");
}

TEST(TextUtils, SplitPadAndFallBack)
{
    // Three separators give four parts, empty ones included.
    EXPECT_THAT(ExplodeString('|', "a||b|"), ElementsAre("a", "", "b", ""));
    EXPECT_EQ(IntToStrZeroPad(7, 3) + IntToStrZeroPad(1234, 2), "0071234");
    EXPECT_EQ(SafeStrToFloatDot("1,5", 9), 9);
    EXPECT_TRUE(SafeStrToBool("-1", false) && !SafeStrToBool("FALSE", true) && SafeStrToBool("no", true));
}

} // namespace
} // namespace kestu::shared
