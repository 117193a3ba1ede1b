#include "instrument/ClickedNotes.h"

#include <utility>

namespace kestu::instrument {

void TClickedNotes::NoteOn(int note, int velocity)
{
    const std::scoped_lock lock(fMutex);
    fHeldNote = note;
    fWaiting.AddMidiEvent(msNoteOn, 0, note, velocity, 0);
}

void TClickedNotes::NoteOff()
{
    const std::scoped_lock lock(fMutex);
    if (fHeldNote)
        fWaiting.AddMidiEvent(msNoteOff, 0, *fHeldNote, 0, 0);
    fHeldNote.reset();
}

void TClickedNotes::TakeAll(TAbVstMidiData& events)
{
    events.Clear();
    const std::scoped_lock lock(fMutex);
    std::swap(events, fWaiting);
}

} // namespace kestu::instrument
