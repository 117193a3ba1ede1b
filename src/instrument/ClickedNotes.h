#pragma once

#include "instrument/AbVstMidiData.h"

#include <mutex>
#include <optional>

namespace kestu::instrument {

/// The notes of pads played with the mouse, on their way from the editor to the host. Any thread.
class TClickedNotes {
public:
    void NoteOn(int note, int velocity);
    /// Ends the last note, if it is still held.
    void NoteOff();

    /// Replaces the content of `events` with what is waiting, which is then gone from here.
    void TakeAll(TAbVstMidiData& events);

private:
    std::mutex fMutex;
    TAbVstMidiData fWaiting;
    std::optional<int> fHeldNote;
};

} // namespace kestu::instrument
