/*
 * Pins down the byte layout of a TAutoFile document and what is left of it when its bytes are
 * damaged. EmptyStart, ItemBytes and EndOfItems build documents by hand, so the expected bytes do
 * not come from the class under test. The same pieces, cut or altered, then go through the strict
 * loader, LoadFromMemoryStream, and the tolerant one, LoadFromMemoryStreamKeepingWhatReads.
 * Loading merges into what a document already holds, so tests of a load often start with an item
 * in place.
 */
#include "shared/AutoFile.h"

#include "platform/system/Errors.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::shared {
namespace {

using namespace std::literals;
using platform::AsBytes;
using testing::ElementsAre;
using TItem = TAutoFile::TItem;

// The 12 letters of the magic, then the data name: its length 12 in four bytes, lowest first, and
// its 12 letters, 28 bytes together. Without the s suffix the string would stop at the first zero
// byte.
const std::string EmptyStart = "AutoFileData\x0C\0\0\0AutoFileData"s;
// A length of -1, standing where the name length of a next item would be.
const std::string EndOfItems = "\xFF\xFF\xFF\xFF"s;

std::string ItemBytes(const std::string& name, const std::string& value)
{
    // The size goes into one byte and three zeros complete the length, so this holds for texts of
    // up to 255 bytes. ItemBytes("On", "True") gives 4 + 2 + 4 + 4 = 14 bytes.
    const auto run = [](const std::string& text) { return static_cast<char>(text.size()) + "\0\0\0"s + text; };
    return run(name) + run(value);
}

TEST(AutoFile, WritesAndReadsTheFileFormByteForByte)
{
    TAutoFile document;
    document.AddInteger("Count", -12);
    document.AddBoolean("On", true);
    document.AddFloat("Level", 0.3f);
    document.AddStream("Raw", AsBytes("\0\xFF\0"sv));
    document.AddString("Empty", "");

    const test::TTempFolder folder;
    document.SaveToFile(folder / "a");
    // Values are stored as text, whatever their type; 0.3f shows the digits of its nearest float.
    // The raw bytes keep their zeros because a length, not a terminator, ends them.
    EXPECT_EQ(folder.Read("a"), EmptyStart + ItemBytes("Count", "-12") + ItemBytes("On", "True") +
                                    ItemBytes("Level", "0.300000011920929") + ItemBytes("Raw", "\0\xFF\0"s) +
                                    ItemBytes("Empty", "") + EndOfItems);

    TAutoFile loaded;
    EXPECT_TRUE(loaded.LoadFromFile(folder / "a"));
    EXPECT_EQ(loaded.ItemList(), document.ItemList());
    // A file that is not there throws, whereas damaged contents are reported through the return
    // value.
    EXPECT_THROW(static_cast<void>(loaded.LoadFromFile(folder / "missing")), platform::EFileError);
}

TEST(AutoFile, ALoadMergesAndANameKeepsItsPlaceInItsLatestSpelling)
{
    TAutoFile document;
    for (const char* name : {"A", "B", "é"})
        document.AddString(name, "old");
    // "b" takes over the place and value of "B". Case is ignored for these ASCII letters but not
    // for é and É, which stay two items.
    ASSERT_TRUE(
        document.LoadFromMemoryStream(AsBytes(EmptyStart + ItemBytes("b", "1") + ItemBytes("É", "2") + EndOfItems)));
    EXPECT_THAT(document.GetItemList(), ElementsAre("A", " - old", "b", " - 1", "é", " - old", "É", " - 2"));
}

TEST(AutoFile, GettersTreatMissingAndUnfitValuesEachInTheirOwnWay)
{
    TAutoFile document;
    document.AddString("Upper", "TRUE");
    document.AddString("Comma", "1,5");
    document.AddStream("Legacy", AsBytes("Caf\xE9"));

    bool flag = false;
    EXPECT_TRUE(document.GetBoolean("upper", flag) && flag);
    // A missing boolean leaves the variable as it was; a present value that is no boolean, as
    // below, counts as found and gives false.
    EXPECT_TRUE(!document.GetBoolean("Missing", flag) && flag);
    EXPECT_TRUE(document.GetBoolean("Comma", flag) && !flag);

    float real = 7;
    EXPECT_TRUE(!document.GetFloat("Missing", real) && real == 7);
    // An unfit float returns false like a missing one, but sets the variable to 0 instead of
    // leaving it at 7. FloatOr hides the difference by giving the fallback.
    EXPECT_TRUE(!document.GetFloat("Comma", real) && real == 0);
    EXPECT_EQ(document.FloatOr("Comma", 7), 7);

    int integer = 7;
    EXPECT_THROW(document.GetInteger("Comma", integer), platform::EConvertError);
    EXPECT_EQ(document.IntegerOr("Comma", 7), 7);

    std::string text = "left over";
    // Unlike the number getters, GetString clears the variable when the name is missing.
    EXPECT_TRUE(!document.GetString("Missing", text) && text.empty());
    // The single byte E9 is not valid UTF-8 and still comes out as é.
    EXPECT_EQ(document.StringOr("Legacy"), "Café");

    // GetData copies two bytes and adds no terminator; the third byte, zero from the initialiser,
    // ends the text.
    char two[3] = "..";
    EXPECT_TRUE(document.GetData("Upper", two, 2));
    EXPECT_STREQ(two, "TR");
}

TEST(AutoFile, EveryDamagedDocumentIsReportedAndSettingsKeepWhatReads)
{
    using enum TAutoFile::TReading;
    const TItem old{"Old", "1"}, a{"A", "x"}, b{"B", "yz"};
    // The last item is 4 + 1 + 4 + 2 = 11 bytes long. Dropping 1 byte below cuts its value, and
    // dropping 6 removes the value with its length, so that the name comes last.
    const std::string ab = EmptyStart + ItemBytes("A", "x") + ItemBytes("B", "yz");
    // A document that reads whole when kits and states read it may still have lost items where settings are read.
    const struct {
        const char* what;
        std::string bytes;
        // What the strict and the tolerant loader leave in a document that began with Old. A bad
        // header leaves Old in both; a cut later on can empty the strict one, while the tolerant
        // one keeps the items before the cut.
        std::vector<TItem> held, kept;
        TAutoFile::TReading reading;
        bool strictlyWhole;
    } cases[] = {
        {"another magic", "autofiledata" + EmptyStart.substr(12) + EndOfItems, {old}, {old}, KeptNothing, false},
        {"only the magic", "AutoFileData", {old}, {old}, KeptNothing, false},
        {"cut in the data name", EmptyStart.substr(0, 20), {old}, {old}, KeptNothing, false},
        {"cut before the first item", EmptyStart, {}, {old}, KeptNothing, false},
        {"cut after a value", EmptyStart + ItemBytes("A", "x"), {}, {old, a}, KeptSome, false},
        {"cut after an empty value",
         EmptyStart + ItemBytes("A", ""),
         {old, {"A", ""}},
         {old, {"A", ""}},
         KeptSome,
         false},
        {"a length beyond the data", EmptyStart + "\xFF\xFF\xFF\x7F" + EndOfItems, {}, {old}, KeptNothing, false},
        {"no end marker", ab, {}, {old, a, b}, KeptSome, false},
        {"half an end marker", ab + "\xFF\xFF", {}, {old, a, b}, KeptSome, false},
        {"garbage for an end marker", ab + "\xDE\xAD\xBE", {}, {old, a, b}, KeptSome, false},
        {"cut in the middle of a value", ab.substr(0, ab.size() - 1), {}, {old, a}, KeptSome, false},
        {"cut after a name", ab.substr(0, ab.size() - 6), {}, {old, a}, KeptSome, false},
        {"garbage after the end marker", ab + EndOfItems + "junk", {old, a, b}, {old, a, b}, KeptSome, true},
        {"an end marker before an item",
         ab + EndOfItems + ItemBytes("C", "w") + EndOfItems,
         {old, a, b},
         {old, a, b},
         KeptSome,
         true},
        {"a name length of 0 before an item",
         EmptyStart + ItemBytes("A", "x") + "\0\0\0\0"s + ItemBytes("B", "yz"),
         {old, a},
         {old, a},
         KeptSome,
         true},
        {"a value length of -1",
         EmptyStart + ItemBytes("A", "x") + "\1\0\0\0B"s + EndOfItems + EndOfItems,
         {old, a, {"B", ""}},
         {old, a, {"B", ""}},
         KeptSome,
         true},
        {"a data name length of -1",
         "AutoFileData"s + EndOfItems + ItemBytes("A", "x") + EndOfItems,
         {old, a},
         {old, a},
         KeptSome,
         true},
        {"ends as written", ab + EndOfItems, {old, a, b}, {old, a, b}, Whole, true},
    };
    for (const auto& [what, bytes, held, kept, reading, strictlyWhole] : cases) {
        TAutoFile strict, tolerant;
        strict.AddString(old.Name, old.Data);
        tolerant.AddString(old.Name, old.Data);
        EXPECT_EQ(strict.LoadFromMemoryStream(AsBytes(bytes)), strictlyWhole) << what;
        EXPECT_EQ(strict.ItemList(), held) << what;
        EXPECT_EQ(tolerant.LoadFromMemoryStreamKeepingWhatReads(AsBytes(bytes)), reading) << what;
        EXPECT_EQ(tolerant.ItemList(), kept) << what;
    }

    // The whole is 28 + 9 + 12 + 4 = 53 bytes, and each shorter length from 0 to 52 must be
    // noticed by both loaders, including the cut at 37, right after the empty value.
    const std::string whole = EmptyStart + ItemBytes("A", "") + ItemBytes("B", "xyz") + EndOfItems;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(TAutoFile().LoadFromMemoryStream(AsBytes(whole).first(length))) << length;
        EXPECT_NE(TAutoFile().LoadFromMemoryStreamKeepingWhatReads(AsBytes(whole).first(length)), Whole) << length;
    }
}

} // namespace
} // namespace kestu::shared
