/*
 * Checks the path functions on text alone and the file functions in temporary folders on disk.
 * Expected paths in the Paths tests mostly go through FromStoredPath, as their inputs do, so they
 * need not spell out the platform's separator. The file tests look up names in another letter
 * case, then follow saves that replace a file, fail, or clear up after others.
 */
#include "platform/system/Paths.h"
#include "platform/system/Files.h"
#include "platform/system/InputFile.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace kestu::platform {
namespace {

TEST(Paths, AreTakenApartAtTheLastSeparatorAndTheLastDot)
{
    const std::string path = FromStoredPath("/kits/a.b/kick.01.WAV");
    EXPECT_EQ(ExtractFileDir(path), FromStoredPath("/kits/a.b"));
    EXPECT_EQ(ExtractFileName(path), "kick.01.WAV");
    EXPECT_TRUE(HasExtension(path, ".wav"));
    // The only dot left is in the folder a.b, and it must not start an extension.
    EXPECT_EQ(ExtractFileExt(ExtractFilePath(path) + "kick"), "");
    EXPECT_EQ(ExtractFileDir(FromStoredPath("/kick")), FromStoredPath("/"));
}

TEST(Paths, RelativePathsAreWorkedOutAndStoredWithBackslashes)
{
    EXPECT_EQ(CanonicalizePath(FromStoredPath("/../a/./b//../c/")), FromStoredPath("/a/c"));
    // At the root ".." leads nowhere and is dropped, but at the start of a relative path it has to
    // stay.
    EXPECT_EQ(CanonicalizePath(FromStoredPath("../../a")), FromStoredPath("../../a"));
    // "rock" begins "rocks" as text but is another folder, so whole names must be compared.
    EXPECT_EQ(ToStoredPath(ExtractRelativePath(FromStoredPath("/kits/rock/"), FromStoredPath("/kits/rocks/a.wav"))),
              R"(..\rocks\a.wav)");
    EXPECT_EQ(ExtractRelativePath("", FromStoredPath("/a.wav")), FromStoredPath("/a.wav"));
    EXPECT_TRUE(IsAbsoluteStoredPath(R"(C:\Kits)") && IsAbsoluteStoredPath("/kits") && !IsAbsoluteStoredPath("Kits"));
}

TEST(Paths, MasksIgnoreLetterCase)
{
    EXPECT_TRUE(MatchesMask("É.a.WAV", "*.aif;é*.w?v;"));
    EXPECT_TRUE(MatchesMask("no extension", "*.*"));
    // The empty mask after the semicolon matches nothing.
    EXPECT_FALSE(MatchesMask("a.wave", "*.wav;"));
}

TEST(Paths, APlainNameCannotLeaveItsFolder)
{
    // Separators and reserved characters become underscores and leading dots go: "../../etc/x"
    // turns into ".._.._etc_x" and then "_.._etc_x". A name with nothing left becomes "Untitled".
    // On Windows "nul" is a device even with an extension, hence the underscore in front.
    const std::pair<const char*, const char*> cases[] = {{"../../etc/x", "_.._etc_x"},
                                                         {R"(C:\a?)", "C__a_"},
                                                         {" .. ", "Untitled"},
                                                         {"nul.wav", "_nul.wav"},
                                                         {"Tom é 1.wav", "Tom é 1.wav"}};
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(PlainFileName(name), plain);
}

TEST(Files, AStoredPathIsFoundInAnotherLetterCase)
{
    const test::TTempFolder folder;
    const std::string file = folder.Write("Café Samples/Kick.WAV");
    // There is no folder x, so "x/.." must be resolved as text before the disk is searched.
    EXPECT_TRUE(IsSameFile(FindStoredPath(folder / "CAFÉ samples/x/../kick.wav").value_or(""), file));
    EXPECT_FALSE(FindStoredPath(folder / "Café Samples/Snare.wav"));
}

TEST(Files, APathWithAZeroByteNamesNothing)
{
    const test::TTempFolder folder;
    // The length keeps the zero byte in the string. Cut off there, the path would name the file
    // that does exist.
    const std::string path = folder.Write("secret", "text") + std::string("\0.wav", 5);
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(TInputFile(path).Size(), 0u);
}

TEST(Files, ASaveReplacesTheFileOrLeavesNothingBehind)
{
    const test::TTempFolder folder;
    // Each name is short enough for common file systems, but together they pass the classic
    // Windows limit of 260 characters.
    const std::string longName = std::string(200, 'a') + "/" + std::string(200, 'b');
    folder.Write(longName, "a longer old text");
    folder.Write(longName, "new");
    EXPECT_EQ(folder.Read(longName), "new");
    EXPECT_EQ(ReadFileBytes(folder / longName, 2).size(), 2u);
    EXPECT_EQ(TInputFile(folder / longName).Size(), 3u);

    EXPECT_THROW(SaveTextFile(folder / "missing/file", "x"), EFileError);
    // A folder already has this name, so the save cannot put its file there.
    EXPECT_THROW(SaveTextFile(folder / std::string(200, 'a'), "x"), EFileError);
    EXPECT_THROW(ReadFileBytes(folder.Path()), EFileError);
    // Only the folder of a's remains: neither failed save left a temporary file.
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
    RemoveFile(folder / longName);
}

std::filesystem::path NativePath(const std::string& path)
{
    return std::u8string(path.begin(), path.end());
}

TEST(Files, ASaveRemovesTheTemporariesThatKilledSavesLeftBesideIt)
{
    using namespace std::chrono_literals;
    const test::TTempFolder folder;
    // A leftover goes only if it is old, lies beside the saved file and is named exactly
    // ".Kestu-", eight upper-case hex digits, a dash, four hex digits and ".tmp". Each row that
    // stays breaks one of these rules, as 456E0 does with a fifth digit.
    const struct {
        const char* name;
        bool isOld, removed;
    } cases[] = {
        {".Kestu-0123ABCD-4567.tmp", true, true},      {".Kestu-89ABCDEF-0000.tmp", true, true},
        {".Kestu-0123ABCD-4568.tmp", false, false}, // Another save may be writing it.
        {".Kestu-0123abcd-4569.tmp", true, false},     {".kestu-0123ABCD-456A.tmp", true, false},
        {"Kestu-0123ABCD-456B.tmp", true, false},      {".Kestu-0123ABCD-456C.TMP", true, false},
        {".Kestu-0123ABCD-456D.tmp.wav", true, false}, {".Kestu-0123ABCD-456E0.tmp", true, false},
        {".Kestu-0123ABCD_456F.tmp", true, false},     {".Kestu-0123ABCG-4570.tmp", true, false},
        {"Sub/.Kestu-0123ABCD-4571.tmp", true, false},
    };
    for (const auto& [name, isOld, removed] : cases) {
        const std::string path = folder.Write(name, "left over");
        if (isOld)
            std::filesystem::last_write_time(NativePath(path), std::filesystem::file_time_type::clock::now() - 2h);
    }

    SaveTextFile(folder / "Kit.dkt", "kit");
    for (const auto& [name, isOld, removed] : cases)
        EXPECT_NE(FileExists(folder / name), removed) << name;
    EXPECT_EQ(folder.Read("Kit.dkt"), "kit");
}

} // namespace
} // namespace kestu::platform
