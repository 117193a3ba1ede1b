/*
 * Passes notes from mouse clicks to the audio thread through one buffer behind a mutex: clicks
 * append to it, and the audio thread swaps it out whole.
 */
#include "instrument/ClickedNotes.h"

#include <utility>

namespace kestu::instrument {

void TClickedNotes::NoteOn(int note, int velocity)
{
    const std::scoped_lock lock(fMutex);
    // One place stays free for the note-off of the held note.
    if (fWaiting.Room() < 2)
        return;
    fHeldNote = note;
    fWaiting.AddMidiEvent(msNoteOn, 0, note, velocity, 0);
}

void TClickedNotes::NoteOff()
{
    const std::scoped_lock lock(fMutex);
    if (fHeldNote && fWaiting.Room() > 0)
        fWaiting.AddMidiEvent(msNoteOff, 0, *fHeldNote, 0, 0);
    fHeldNote.reset();
}

void TClickedNotes::TakeAll(TAbVstMidiData& events)
{
    // Cleared before the swap, so that the waiting side gets back an empty buffer.
    events.Clear();
    const std::unique_lock lock(fMutex, std::try_to_lock);
    if (lock)
        std::swap(events, fWaiting);
}

} // namespace kestu::instrument
