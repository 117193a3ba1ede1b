/*
 * Converts a pitch between frequency, octave number, octave with semitone decimals, MIDI note and
 * name. The numeric setters work out the other values from the one given and hand them to Assign,
 * which adds the name; SetName goes through SetMidi. Only conversions to and from a frequency read
 * the tuning, so a changed tuning shows in the held values after the next setter call.
 */
#include "editor/PitchConverter.h"

#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Text.h"

#include <algorithm>
#include <cmath>

namespace kestu::editor {

using namespace platform;

namespace {

constexpr std::string_view PitchClassNames[] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
constexpr int HighestNote = 127;
// This is note 69 on the octave scale, (69 + 12 * 3) / 12 = 8.75, so it must agree with
// OctOfNoteZero.
constexpr double OctOfA4 = 8.75;
constexpr int OctOfNoteZero = 3;

constexpr bool IsMidiNote(int note)
{
    return note >= 0 && note <= HighestNote;
}

double Fraction(double value)
{
    return value - std::trunc(value);
}

// Tests the upper end alone, since the callers never pass a negative note.
int NoteUnlessTooHigh(int note)
{
    return note > HighestNote ? -1 : note;
}

/// Two characters for the pitch class and two for the octave.
std::string PaddedNoteName(std::string name)
{
    // "C3" becomes "C  3" and "C-1" becomes "C -1", so the octave starts at the third character.
    if (name.size() == 2)
        name.insert(1, "  ");
    else if (name.size() == 3)
        name.insert(name[1] == '-' ? 1 : 2, " ");
    return name;
}

} // namespace

// The name follows from the note alone. At a tuning of 440, SetCps(20000) works out note 135,
// which becomes -1, so the name is "---" while the frequency stays.
void TPitchConverter::Assign(double cps, double oct, double pch, int note)
{
    fCps = cps;
    fOct = oct;
    fPch = pch;
    fMidi = note;
    fName = MidiToName(note);
}

void TPitchConverter::SetName(std::string_view name)
{
    const std::string padded = PaddedNoteName(UpperCase(name));
    if (padded.size() != 4)
        return;
    // A pitch class that is not in the table gives index 12, which ends as note -1. "C#3" gives 3
    // * 12 + 1 + 24 = 61.
    const auto pitchClass = std::ranges::find(PitchClassNames, padded.substr(0, 2)) - PitchClassNames;
    const auto octave = TryStrToInt(Trim(padded.substr(2)));
    SetMidi(octave && pitchClass < 12 ? *octave * 12 + static_cast<int>(pitchClass) + 24 : -1);
}

int TPitchConverter::CpsToMidi(double cps) const
{
    return cps > 0 ? NoteUnlessTooHigh(Round(std::abs(12 * std::log2(cps / fGlobalTuneA4) + 69))) : -1;
}

double TPitchConverter::CpsToOct(double cps) const
{
    return cps > 0 ? std::log2(cps / fGlobalTuneA4) + OctOfA4 : -1;
}

double TPitchConverter::CpsToPch(double cps) const
{
    // The -1 for no frequency comes through the next line unchanged, as its fraction is 0.
    const double oct = CpsToOct(cps);
    return std::trunc(oct) + Round(Fraction(oct) * 12) / 100.0;
}

double TPitchConverter::MidiToCps(int note) const
{
    return IsMidiNote(note) ? fGlobalTuneA4 * std::exp2((note - 69) / 12.0) : -1;
}

double TPitchConverter::MidiToOct(int note)
{
    return IsMidiNote(note) ? (note + 12 * OctOfNoteZero) / 12.0 : -1;
}

double TPitchConverter::MidiToPch(int note)
{
    return IsMidiNote(note) ? OctToPch(MidiToOct(note)) : -1;
}

int TPitchConverter::MidiToNote(int note)
{
    return IsMidiNote(note) ? note % 12 : -1;
}

std::string TPitchConverter::MidiToName(int note)
{
    return IsMidiNote(note) ? std::string(PitchClassNames[note % 12]) + std::to_string(note / 12 - 2) : "---";
}

double TPitchConverter::OctToCps(double oct) const
{
    return fGlobalTuneA4 * std::exp2(std::max(oct, 0.0) - OctOfA4);
}

int TPitchConverter::OctToMidi(double oct)
{
    return oct > OctOfNoteZero ? NoteUnlessTooHigh(Round((oct - OctOfNoteZero) * 12)) : -1;
}

double TPitchConverter::OctToPch(double oct)
{
    oct = std::max(oct, 0.0);
    return std::trunc(oct) + Round(Fraction(oct) * 12) / 100.0;
}

int TPitchConverter::PchToMidi(double pch)
{
    return pch > OctOfNoteZero ? NoteUnlessTooHigh(Round((PchToOct(pch) - OctOfNoteZero) * 12)) : -1;
}

double TPitchConverter::PchToOct(double pch)
{
    pch = std::max(pch, 0.0);
    // Rounded because decimals such as .07 have no exact binary form. 8.07 gives semitone 7 and so
    // 8 + 7 / 12; decimals from .12 up count as semitone 0.
    const int semitone = Round(Fraction(pch) * 100);
    return std::trunc(pch) + (semitone < 12 ? semitone : 0) / 12.0;
}

void TPitchConverter::WriteFreqFile(std::string_view fileName) const
{
    // The table is a Pascal array constant with one number to a line, worked out with the present
    // tuning.
    std::vector<std::string> lines{"const FrequTable:array[0..127] of double=("};
    for (int note = 0; note <= HighestNote; ++note)
        lines.push_back(FloatToStr(MidiToCps(note)) + (note < HighestNote ? "," : ");"));
    SaveTextFile(fileName, JoinLines(lines));
}

} // namespace kestu::editor
