/*
 * Checks how ini files are parsed, shared, changed and written back. GetSharedIniFile hands users
 * of one path the same copy in memory, and a change reaches the disk when the last of them lets go
 * or someone calls Flush. The tests therefore reset their pointers, or flush, before they read the
 * file again. Text that is written back has CRLF line ends and one blank line between sections,
 * which also tells a rewritten file from an untouched one.
 */
#include "editor/skin/SharedIniFile.h"

#include "platform/system/Errors.h"
#include "platform/system/Files.h"
#include "support/TempFolder.h"

#include <functional>
#include <gmock/gmock.h>
#include <optional>

namespace kestu::editor {
namespace {

using namespace platform;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(SharedIniFile, KeysMatchInAnyLetterCaseAndKeepTheirBlanks)
{
    const test::TTempFolder folder;
    const TSharedIniFile ini = GetSharedIniFile(folder.Write(
        "keys.ini", "[Keys]\r\nName=Value\r\n spaced = both \r\nplain line\r\n=nameless\r\nempty=\r\ndup=first\r\n"
                    "DUP=second\r\nsum=a=b\r\n"));
    // The default "-" marks a key that was not found, and an empty value counts as not found too.
    // The first equals sign splits a line, so "sum" has the value "a=b". Blanks belong to the key
    // and the value, hence " Spaced " is found and "spaced" is not. Of two equal keys the first
    // one wins.
    const struct {
        const char* section;
        const char* ident;
        const char* value;
    } cases[] = {
        {"keys", "NAME", "Value"}, {"Keys", "spaced", "-"}, {"Keys", " Spaced ", " both "}, {"Keys", "plain line", "-"},
        {"Keys", "", "nameless"},  {"Keys", "empty", "-"},  {"Keys", "dup", "first"},       {"Keys", "sum", "a=b"},
        {"Keys", "sum=a", "-"},    {"Other", "Name", "-"},  {"Keys ", "Name", "-"},
    };
    for (const auto& [section, ident, value] : cases)
        EXPECT_EQ(ini->ReadString(section, ident, "-"), value) << "[" << section << "] " << ident;

    // A line without an equals sign is listed with an empty name, just like "=nameless", which
    // gives the two empty texts in a row. The values, by contrast, are the lines as they stand.
    EXPECT_THAT(ini->ReadSection("KEYS"), ElementsAre("Name", " spaced ", "", "", "empty", "dup", "DUP", "sum"));
    EXPECT_THAT(ini->ReadSectionValues("keys"), ElementsAre("Name=Value", " spaced = both ", "plain line", "=nameless",
                                                            "empty=", "dup=first", "DUP=second", "sum=a=b"));
    EXPECT_THAT(ini->ReadSection("Other"), IsEmpty());
    EXPECT_THAT(ini->ReadSectionValues("Other"), IsEmpty());
}

TEST(SharedIniFile, NumbersAreDecimalOrHexadecimalAndBooleansAreNumbers)
{
    // Hexadecimal digits fill 32 bits, so $FFFFFFFF wraps to -1. A blank before the number is
    // accepted, one after it is not.
    const struct {
        const char* text;
        std::optional<int> number; ///< Nothing where the default comes back.
    } cases[] = {
        {"31", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$1F", 31},
        {"-12", -12},
        {" 5", 5},
        {"2", 2},
        {"0", 0},
        {"$FFFFFFFF", -1},
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
    };
    const test::TTempFolder folder;
    std::string text = "[N]\n";
    // The prefix gives even the empty text a key that is not empty.
    for (const auto& item : cases)
        text += std::string("k") + item.text + "=" + item.text + "\n";
    const TSharedIniFile ini = GetSharedIniFile(folder.Write("n.ini", text));

    // No text in the table means 7, so a 7 can only be the default. Booleans are read with both
    // defaults, because with a single one a text that is not a number could pass by luck.
    for (const auto& [value, number] : cases) {
        const std::string ident = std::string("k") + value;
        EXPECT_EQ(ini->ReadInteger("N", ident, 7), number.value_or(7)) << value;
        for (const bool fallback : {false, true})
            EXPECT_EQ(ini->ReadBool("N", ident, fallback), number ? *number != 0 : fallback) << value;
    }
    EXPECT_EQ(ini->ReadInteger("N", "missing", -3), -3);
}

TEST(SharedIniFile, AFileKeepsItsLeadingTextAndJoinsARepeatedSection)
{
    const test::TTempFolder folder;
    // The text mixes line ends, repeats section A in the other letter case and ends with a section
    // whose name is empty.
    const std::string path =
        folder.Write("join.ini", "; made by hand\n\nlead\n[A]\na=1\n\n[B]\r\nb=2\r\n[a]\nc=3\n\n\n[Empty]\n[]\nx\n");
    const TSharedIniFile ini = GetSharedIniFile(path);
    EXPECT_THAT(ini->ReadSections(), ElementsAre("A", "B", "Empty", ""));
    EXPECT_THAT(ini->ReadSectionValues("A"), ElementsAre("a=1", "c=3"));

    // Three empty texts write the file as it stands and change nothing.
    ini->WriteString("", "", "");
    // The text before the first section keeps its blank line. The key of the repeated section
    // moves up behind a=1, and the surplus blank lines between sections shrink to one.
    const std::string written = "; made by hand\r\n\r\nlead\r\n[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=2\r\n\r\n[Empty]\r\n"
                                "\r\n[]\r\nx\r\n";
    EXPECT_EQ(folder.Read("join.ini"), written);
    EXPECT_THAT(ini->ReadSections(), ElementsAre("A", "B", "Empty", ""));
    // The empty name stands for the section "[]" and does not bring up the leading text.
    EXPECT_THAT(ini->ReadSectionValues(""), ElementsAre("x"));
}

TEST(SharedIniFile, WritesSetAddOrDeleteKeysAndEraseSectionsInPlace)
{
    // The plain line feeds show whether a file was written at all: doing nothing, or erasing a
    // section that is not there, leaves them as they are.
    const std::string original = "[A]\nx=1\ny=2\n";
    // Deleting counts as a change even when there is nothing to delete: a missing key still causes
    // a rewrite, and a missing section is created empty. Replacing a value takes over the new
    // spelling of the key, but the section keeps its old one.
    const struct {
        const char* name;
        std::function<void(TUniqueIniFile&)> change;
        const char* written; ///< The file after the last user lets go.
    } cases[] = {
        {"nothing", [](TUniqueIniFile&) {}, "[A]\nx=1\ny=2\n"},
        {"erase a missing section", [](TUniqueIniFile& ini) { ini.EraseSection("B"); }, "[A]\nx=1\ny=2\n"},
        {"erase a section", [](TUniqueIniFile& ini) { ini.EraseSection("a"); }, ""},
        {"replace", [](TUniqueIniFile& ini) { ini.WriteString("a", "X", "3"); }, "[A]\r\nX=3\r\ny=2\r\n"},
        {"add", [](TUniqueIniFile& ini) { ini.WriteString("A", "z", "3"); }, "[A]\r\nx=1\r\ny=2\r\nz=3\r\n"},
        {"delete", [](TUniqueIniFile& ini) { ini.DeleteKey("A", "x"); }, "[A]\r\ny=2\r\n"},
        {"delete an empty value", [](TUniqueIniFile& ini) { ini.WriteString("A", "y", ""); }, "[A]\r\nx=1\r\n"},
        {"delete a missing key", [](TUniqueIniFile& ini) { ini.DeleteKey("A", "z"); }, "[A]\r\nx=1\r\ny=2\r\n"},
        {"delete from a missing section", [](TUniqueIniFile& ini) { ini.DeleteKey("B", "z"); },
         "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n"},
        {"integer in a new section", [](TUniqueIniFile& ini) { ini.WriteInteger("B", "n", -5); },
         "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nn=-5\r\n"},
        {"booleans",
         [](TUniqueIniFile& ini) {
             ini.WriteBool("A", "x", false);
             ini.WriteBool("A", "y", true);
         },
         "[A]\r\nx=0\r\ny=1\r\n"},
    };
    for (const auto& [name, change, written] : cases) {
        // Each case has a folder of its own, declared before the ini object so that it still
        // exists when that object writes on release.
        const test::TTempFolder folder;
        TSharedIniFile ini = GetSharedIniFile(folder.Write("w.ini", original));
        change(*ini);
        // This is the last reference, so the file is written here if anything changed.
        ini.reset();
        EXPECT_EQ(folder.Read("w.ini"), written) << name;
    }
}

TEST(SharedIniFile, SpellingsInOtherLetterCaseShareOneCopyUntilTheLastLetsGo)
{
    const test::TTempFolder folder;
    // Neither spelling is on disk yet, so the match cannot come from the file system and has to be
    // made on the path itself.
    TSharedIniFile first = GetSharedIniFile(folder / "new.ini");
    TSharedIniFile second = GetSharedIniFile(folder / "NEW.INI");
    EXPECT_EQ(first.get(), second.get()) << "a file yet to be made";
    first->WriteString("S", "k", "v");
    EXPECT_EQ(second->ReadString("s", "K", ""), "v");
    first.reset();
    EXPECT_FALSE(FileExists(folder / "new.ini")) << "another user still holds it";
    second.reset();
    // Where the file system tells letter case apart, this also shows that the file takes the
    // spelling of the first request.
    EXPECT_EQ(folder.Read("new.ini"), "[S]\r\nk=v\r\n");

    // The next user reads the file anew.
    folder.Write("new.ini", "[S]\nk=w\n");
    // The earlier copy is gone along with its last user, so the value "v" must not come back.
    EXPECT_EQ(GetSharedIniFile(folder / "New.Ini")->ReadString("S", "k", ""), "w");

    // A new file goes into its folder as the disk spells that.
    folder.MakeFolder("Sub");
    // Writing to a second folder called SUB would leave Sub/x.ini missing on a file system that
    // distinguishes the two.
    TSharedIniFile inSub = GetSharedIniFile(folder / "SUB/x.ini");
    inSub->WriteString("S", "k", "v");
    inSub.reset();
    EXPECT_EQ(folder.Read("Sub/x.ini"), "[S]\r\nk=v\r\n");
}

TEST(SharedIniFile, TwoFilesWhoseNamesDifferInLetterCaseStayApart)
{
    const test::TTempFolder folder;
    const std::string lowerPath = folder.Write("two.ini", "[A]\nk=lower\n");
    const std::string upperPath = folder.Write("TWO.INI", "[A]\nk=upper\n");
    // In that case the second write replaced the first and there is only one file to open.
    if (IsSameFile(lowerPath, upperPath))
        GTEST_SKIP() << "this file system ignores letter case";
    // When both spellings exist, the exact name decides, and each request gets its own file.
    const TSharedIniFile lower = GetSharedIniFile(lowerPath);
    const TSharedIniFile upper = GetSharedIniFile(upperPath);
    EXPECT_EQ(lower->ReadString("A", "k", ""), "lower");
    EXPECT_EQ(upper->ReadString("A", "k", ""), "upper");
}

TEST(SharedIniFile, AFileThatCannotBeWrittenRaisesOnlyWhenFlushedOnPurpose)
{
    const test::TTempFolder folder;
    // The folder "gone" is never made, so the write has to fail.
    TSharedIniFile ini = GetSharedIniFile(folder / "gone/x.ini");
    ini->WriteString("A", "k", "v");
    EXPECT_THROW(ini->Flush(), EFileError);
    // A second change is left pending, so that the release has to try the write again. It must
    // swallow the failure, where the call to Flush reported it.
    ini->WriteString("A", "k", "w");
    EXPECT_NO_THROW(ini.reset());

    // Without a name there is no file to write.
    EXPECT_NO_THROW({
        const TSharedIniFile nameless = GetSharedIniFile("");
        nameless->WriteString("A", "k", "v");
        EXPECT_EQ(nameless->ReadString("A", "k", ""), "v");
        nameless->Flush();
    });
}

} // namespace
} // namespace kestu::editor
