/*
 * Checks the handover of clicked notes to the audio thread, which must neither wait nor allocate.
 * Clicks store notes through NoteOn and NoteOff, and TakeAll moves them into an event buffer once
 * per block. If another thread holds the notes, they stay for a later call.
 */
#include "instrument/ClickedNotes.h"
#include "support/AllocationCounter.h"
#include "support/HeldElsewhere.h"

#include <gmock/gmock.h>

namespace kestu::instrument {
namespace {

using namespace testing;

// Leaves out the fourth byte of each event, so every note message gives three numbers.
std::vector<int> Bytes(const TAbVstMidiData& events)
{
    std::vector<int> bytes;
    for (const platform::VstMidiEvent& event : events.Events())
        bytes.insert(bytes.end(), event.MidiData.begin(), event.MidiData.end() - 1);
    return bytes;
}

TEST(ClickedNotes, TheAudioThreadLeavesTheNotesForTheNextBlockWhileAnotherThreadHasThem)
{
    TClickedNotes notes;
    notes.NoteOn(40, 100);
    notes.NoteOff();
    TAbVstMidiData events;
    // An old event in the buffer shows that TakeAll empties it even when it cannot get at the
    // notes.
    events.AddMidiEvent(msNoteOn, 0, 1, 1, 0);
    {
        test::THeldElsewhere held([&] { return notes.Hold(); });
        EXPECT_EQ(test::AllocationsDuring([&] { notes.TakeAll(events); }), 0u);
        EXPECT_TRUE(held.LetGo()) << "the audio thread waited for the notes";
        EXPECT_THAT(Bytes(events), IsEmpty());
    }
    notes.TakeAll(events);
    // NoteOff names no key; the end carries the key of the note begun before it.
    EXPECT_THAT(Bytes(events), ElementsAre(0x90, 40, 100, 0x80, 40, 0));
}

TEST(ClickedNotes, ClicksFasterThanAnyBlockNeverAllocateAndEachNoteThatIsSentEnds)
{
    TClickedNotes notes;
    const std::size_t allocations = test::AllocationsDuring([&] {
        for (int i = 0; i < 5000; ++i) {
            // Two alternating keys reveal an end that is paired with the wrong note.
            notes.NoteOn(40 + i % 2, 100);
            notes.NoteOff();
        }
    });
    EXPECT_EQ(allocations, 0u);

    TAbVstMidiData events;
    notes.TakeAll(events);
    // How many of the 5000 clicks are kept is left open. Those that are sent must come as complete
    // pairs, or a note would hang.
    ASSERT_GT(events.Count(), 0);
    ASSERT_EQ(events.Count() % 2, 0);
    for (int i = 0; i < events.Count(); i += 2) {
        EXPECT_EQ(events.GetEvent(i).MidiData[0], msNoteOn);
        EXPECT_EQ(events.GetEvent(i + 1).MidiData[0], msNoteOff);
        EXPECT_EQ(events.GetEvent(i + 1).MidiData[1], events.GetEvent(i).MidiData[1]);
    }
}

} // namespace
} // namespace kestu::instrument
