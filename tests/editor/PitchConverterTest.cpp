#include "editor/PitchConverter.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::editor {
namespace {

TEST(PitchConverter, EachNotationGivesTheOtherFour)
{
    TPitchConverter pitches[5];
    pitches[0].SetMidi(69);
    pitches[1].SetCps(440);
    pitches[2].SetOct(8.75);
    pitches[3].SetPch(8.09);
    pitches[4].SetName("a3");
    for (const TPitchConverter& pitch : pitches) {
        EXPECT_EQ(pitch.Midi(), 69);
        EXPECT_DOUBLE_EQ(pitch.Cps(), 440);
        EXPECT_DOUBLE_EQ(pitch.Oct(), 8.75);
        EXPECT_DOUBLE_EQ(pitch.Pch(), 8.09);
        EXPECT_EQ(pitch.Name(), "A 3");
    }
}

TEST(PitchConverter, NamesAreReadInEveryLengthOrGiveNoNote)
{
    const std::pair<const char*, int> cases[] = {{"C-1", 12}, {"c#3", 61}, {"A#-1", 22},
                                                 {"H3", -1},  {"Cx", -1},  {"C", 0}};
    for (const auto& [name, note] : cases) {
        TPitchConverter pitch;
        pitch.SetName(name);
        EXPECT_EQ(pitch.Midi(), note) << name;
    }
}

TEST(PitchConverter, TheFrequencyTableFollowsTheTuning)
{
    const test::TTempFolder folder;
    TPitchConverter pitch;
    pitch.SetGlobalTuneA4(442);
    pitch.WriteFreqFile(folder / "table");
    EXPECT_THAT(folder.Read("table"), testing::AllOf(testing::HasSubstr("\n442,\r"), testing::EndsWith(");\r\n")));
}

} // namespace
} // namespace kestu::editor
