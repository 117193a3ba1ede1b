/*
 * Turns a MIDI note number into its name and octave.
 */
#include "engine/NoteName.h"

namespace kestu::engine {

std::string MidiNoteToName(int note)
{
    constexpr const char* Names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    constexpr int LowestOctave = -2;
    if (note < 0 || note > 127)
        return "---";
    // Note 61 gives 61 % 12 = 1, "C#", and -2 + 61 / 12 = 3, so "C#3".
    return Names[note % 12] + std::to_string(LowestOctave + note / 12);
}

} // namespace kestu::engine
