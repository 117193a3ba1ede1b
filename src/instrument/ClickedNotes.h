#pragma once

#include "instrument/AbVstMidiData.h"

#include <mutex>
#include <optional>

namespace kestu::instrument {

/// The notes of pads played with the mouse, on their way from the editor to the host. Any thread.
///
/// The notes wait in a buffer reserved ahead, so that nothing allocates under the lock that the audio thread shares.
/// Past its room (far more than a block can take of clicks) a new note is left out, but the end of a held note always
/// fits.
class TClickedNotes {
public:
    void NoteOn(int note, int velocity);
    /// Ends the last note, if it is still held.
    void NoteOff();

    /// Replaces the content of `events` with what is waiting, which is then gone from here. The audio thread calls
    /// it: when another thread has the notes just then, `events` is left empty and the notes wait for the next block.
    /// Does not allocate.
    void TakeAll(TAbVstMidiData& events);

    /// The notes' lock, as NoteOn holds it while it lasts.
    std::unique_lock<std::mutex> Hold() { return std::unique_lock(fMutex); }

private:
    std::mutex fMutex;
    TAbVstMidiData fWaiting;
    std::optional<int> fHeldNote;
};

} // namespace kestu::instrument
