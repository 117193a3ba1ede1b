/*
 * Fixes the rules by which TIniFile reads, merges and writes its lines, and how values are looked
 * up.
 */
#include "shared/IniFile.h"

#include "platform/system/Errors.h"

#include <gtest/gtest.h>

namespace kestu::shared {
namespace {

TEST(IniFile, LoadsAndSavesLinesByItsOwnRules)
{
    // Repeating [A] merges into the first, while [a] replaces its lines and keeps its place and
    // spelling. A # in the first column drops the line; after a space it stays.
    const std::pair<const char*, const char*> cases[] = {
        {"[Pad_1]\nChannel=128\r \t\r\nLowNote=36", "[Pad_1]\r\nChannel=128\r\nLowNote=36\r\n\r\n"},
        {"[A]\nx=1\ny=1\n[B]\nz=1\n[A]\nx=2", "[A]\r\nx=2\r\ny=1\r\n\r\n[B]\r\nz=1\r\n\r\n"},
        {"[A]\n# gone\n # kept\n=v\n k = v=w ", "[A]\r\n# kept\r\nv\r\nk = v=w\r\n\r\n"},
        {"x=1\n[]\ny=2", ""},
        {"[A]\nx=1\n[B]\ny=2\n[a]\nz=3", "[A]\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n"},
    };
    for (const auto& [text, saved] : cases) {
        TIniFile ini;
        // Must be gone after the load, which replaces earlier contents.
        ini.WriteString("Old", "x", "1");
        ini.LoadFromStream(platform::AsBytes(text));
        platform::TBytes stream;
        ini.SaveToStream(stream);
        EXPECT_EQ(platform::AsChars(stream), saved);
    }
}

TEST(IniFile, ValuesAreFoundByExactNameOrByPosition)
{
    TIniFile ini;
    ini.WriteFloat("A", "Level", 1.125f);
    ini.WriteString("A", "", "word");
    // A float keeps two decimals, and read as an integer 1.125 gives 112.
    EXPECT_EQ(ini.ReadInteger("A", 0, -1), 112);
    EXPECT_FLOAT_EQ(ini.ReadFloat("A", "Level", 0), 1.12f);
    EXPECT_EQ(ini.ReadFloat("A", "level", 0.5f), 0.5f);
    EXPECT_EQ(ini.ReadString("A", 2, "none"), "none");
    // Position 1 is the nameless "word".
    EXPECT_THROW(ini.ReadInteger("A", 1, 0), platform::EConvertError);
    ini.DeleteSection("A");
    EXPECT_FALSE(ini.Exists("A"));
}

} // namespace
} // namespace kestu::shared
