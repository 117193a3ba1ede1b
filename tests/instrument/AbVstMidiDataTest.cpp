/*
 * Checks how the MIDI buffer filters events from a host and how it edits its own list by index.
 */
#include "instrument/AbVstMidiData.h"

#include <gmock/gmock.h>

namespace kestu::instrument {
namespace {

using platform::VstMidiEvent;
using testing::ElementsAre;

TEST(MidiBuffer, KeepsOnlyThePositionAndBytesOfAHostsMidiEvents)
{
    VstMidiEvent systemExclusive{.Type = platform::VstSysExEventType};
    VstMidiEvent note{.DeltaFrames = 12, .Flags = 1, .NoteLength = 99, .MidiData = {0x93, 0xA4, 0xFF, 7}};
    // The system exclusive event and the null pointer are skipped, so the note lands at index 0.
    const platform::TVstEventList<3> list{{3}, {&systemExclusive, nullptr, &note}};

    TAbVstMidiData buffer;
    buffer.FilterAndAddEvents(list.Head);

    ASSERT_EQ(buffer.Count(), 1);
    const VstMidiEvent kept = buffer.GetEvent(0);
    // The status byte stays as it is, the data bytes lose their top bit (0xA4 becomes 0x24), and
    // the unused fourth byte is cleared.
    EXPECT_THAT(kept.MidiData, ElementsAre(0x93, 0x24, 0x7F, 0));
    EXPECT_THAT((std::array{kept.DeltaFrames, kept.Flags, kept.NoteLength}), ElementsAre(12, 0, 0));
}

TEST(MidiBuffer, EditsInOrderAndRefusesBadIndexes)
{
    TAbVstMidiData buffer;
    for (const int position : {30, 10, 20})
        buffer.AddMidiEvent(msNoteOn, 0, 36, 100, position);
    // Events stay in the order they were added, not sorted by position: deleting index 1 removes
    // 10 and leaves 30 and 20.
    buffer.DeleteEvent(1);
    buffer.SetEvent(0, {.DeltaFrames = 5});

    EXPECT_EQ(buffer.GetEvent(0).DeltaFrames, 5);
    EXPECT_EQ(buffer.GetEvent(1).DeltaFrames, 20);
    EXPECT_THROW(buffer.GetEvent(2), std::out_of_range);
    EXPECT_THROW(buffer.DeleteEvent(-1), std::out_of_range);
}

} // namespace
} // namespace kestu::instrument
