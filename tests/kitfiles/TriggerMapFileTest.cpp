/*
 * Loads and saves trigger maps, which give a MIDI channel and note range to each of 16 pads. The
 * fixture starts from a known map so that a test can tell values taken from the file from values
 * left alone.
 */
#include "kitfiles/TriggerMapFile.h"

#include "KitFilesFixture.h"
#include "platform/system/Errors.h"
#include "shared/AutoFile.h"

namespace kestu::kitfiles {
namespace {

class TriggerMapFile : public TKitFilesFixture {
protected:
    TriggerMapFile()
    {
        for (std::uint8_t pad = 0; pad < 16; ++pad) {
            Map.Channel[pad] = 127;
            Map.LowNote[pad] = Map.HighNote[pad] = Map.RootNote[pad] = 36 + pad;
        }
    }

    // Widens the values to int, since byte-sized ones would be printed as characters when a test
    // fails.
    std::array<int, 4> Region(int pad) const
    {
        return {Map.Channel[pad], Map.LowNote[pad], Map.HighNote[pad], Map.RootNote[pad]};
    }

    TTriggerMap Map;
};

TEST_F(TriggerMapFile, ChangesOnlyWhatTheFileHolds)
{
    // Sections count pads from one and are matched by case, so [pad_1] is ignored. Channel 10 is
    // stored as 9, and a note of 300 wraps to a byte, 44. Keys that are absent keep their old
    // value.
    LoadTriggerMap(Folder.Write("GM.INI", "[Pad_3]\nChannel=10\nLowNote=30\n[pad_1]\nLowNote=1\n[Pad_2]\nRootNote=300"),
                   Map);
    EXPECT_EQ(Map.TriggerMapFile, "GM.INI");
    EXPECT_THAT(Region(0), ElementsAre(127, 36, 36, 36));
    EXPECT_THAT(Region(1), ElementsAre(127, 37, 37, 300 - 256));
    EXPECT_THAT(Region(2), ElementsAre(9, 30, 38, 38));

    shared::TAutoFile older;
    // The older form counts pads from zero and has one note per pad, which sets low, high and root
    // alike and puts the channel back to 127.
    older.AddInteger("TriggerPad2", 40);
    older.SaveToFile(Folder / "Old.map");
    LoadTriggerMap(Folder / "Old.map", Map);
    EXPECT_THAT(Region(0), ElementsAre(127, 36, 36, 36));
    EXPECT_THAT(Region(2), ElementsAre(127, 40, 40, 40));
}

TEST_F(TriggerMapFile, WritesChannelsFromOne)
{
    Map.Channel[15] = 0;
    SaveTriggerMap(Folder / "a.ini", Map);
    EXPECT_THAT(Folder.Read("a.ini"),
                AllOf(StartsWith("[Pad_1]\r\nChannel=128\r\nLowNote=36\r\nHighNote=36\r\nRootNote=36\r\n\r\n[Pad_2]"),
                      HasSubstr("[Pad_16]\r\nChannel=1\r\nLowNote=51\r\n")));
}

TEST_F(TriggerMapFile, ADamagedMapChangesNothing)
{
    // LowNote is readable and comes before the bad HighNote, so the map must stay untouched until
    // the whole file has been converted.
    EXPECT_THROW(LoadTriggerMap(Folder.Write("a.ini", "[Pad_1]\nLowNote=1\nHighNote=C3"), Map),
                 platform::EConvertError);
    EXPECT_THROW(LoadTriggerMap(Folder.Write("a.map", "junk"), Map), EDamagedFile);
    EXPECT_THAT(Region(0), ElementsAre(127, 36, 36, 36));
    EXPECT_EQ(Map.TriggerMapFile, "");
}

} // namespace
} // namespace kestu::kitfiles
