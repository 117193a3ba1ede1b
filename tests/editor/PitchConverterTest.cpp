/*
 * Checks the conversions between note number, frequency, octave, pitch and name, with A 3 as note
 * 69 at 440 and C 3 as note 60. Input that gives no note yields -1, or "---" as a name.
 */
#include "editor/PitchConverter.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::editor {
namespace {

TEST(PitchConverter, EachNotationGivesTheOtherFour)
{
    // Octave 8 begins at note 60, so 8.75 is 9/12 of an octave above it and 8.09 is nine semitones
    // above it: both are 69.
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
    // Octave -2 begins at 0, so "A#-1" is 12 + 10 = 22. A letter without an octave falls into that
    // lowest octave.
    const std::pair<const char*, int> cases[] = {{"C-1", 12}, {"c#3", 61}, {"A#-1", 22},
                                                 {"H3", -1},  {"Cx", -1},  {"C", 0}};
    for (const auto& [name, note] : cases) {
        TPitchConverter pitch;
        pitch.SetName(name);
        EXPECT_EQ(pitch.Midi(), note) << name;
    }
}

TEST(PitchConverter, TheEdgesOfEachNotation)
{
    const TPitchConverter pitch;
    // 12 * log2(1 / 440) + 69 = -36.38, of which the rounded value loses its sign.
    EXPECT_EQ(pitch.CpsToMidi(1), 36);
    // This comes to about note 135, above the highest note, 127.
    EXPECT_EQ(pitch.CpsToMidi(20000), -1);
    // A semitone of 12 is none: 8.12 is middle C, 440 / 2^0.75.
    EXPECT_NEAR(pitch.PchToCps(8.12), 261.6256, 1e-4);
    EXPECT_EQ(TPitchConverter::PchToMidi(3), -1);
    EXPECT_EQ(TPitchConverter::OctToMidi(3), -1);
    // Octave 3 itself counts as out of range, while 3.5 gives 0.5 * 12 = 6.
    EXPECT_EQ(TPitchConverter::OctToMidi(3.5), 6);
    const std::pair<int, const char*> names[] = {{0, "C -2"}, {60, "C 3"}, {127, "G 8"}, {128, "---"}, {-1, "---"}};
    for (const auto& [note, name] : names)
        EXPECT_EQ(TPitchConverter::MidiToName(note), name) << note;

    TPitchConverter unknown;
    unknown.SetName("H3");
    EXPECT_EQ(unknown.Name(), "---");
    EXPECT_EQ(unknown.Cps(), -1);
    EXPECT_EQ(unknown.Oct(), -1);
    EXPECT_EQ(unknown.Pch(), -1);
}

TEST(PitchConverter, TheFrequencyTableFollowsTheTuning)
{
    const test::TTempFolder folder;
    TPitchConverter pitch;
    pitch.SetGlobalTuneA4(442);
    pitch.WriteFreqFile(folder / "table");
    // The reference pitch stands on a line of its own.
    EXPECT_THAT(folder.Read("table"), testing::AllOf(testing::HasSubstr("\n442,\r"), testing::EndsWith(");\r\n")));
}

} // namespace
} // namespace kestu::editor
