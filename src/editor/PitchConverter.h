#pragma once

#include <string>
#include <string_view>

namespace kestu::editor {

/// One pitch in five notations; setting any of them works out the other four.
///
/// "Cps" is cycles per second. "Oct" is octaves, 8.0 being MIDI note 60. "Pch" is the octave with the semitone as two
/// decimals. A MIDI note outside 0..127, and what is worked out from one, is -1.
class TPitchConverter {
public:
    double Cps() const { return fCps; }
    double Oct() const { return fOct; }
    double Pch() const { return fPch; }
    int Midi() const { return fMidi; }
    const std::string& Name() const { return fName; }

    void SetCps(double cps) { Assign(cps, CpsToOct(cps), CpsToPch(cps), CpsToMidi(cps)); }
    void SetOct(double oct) { Assign(OctToCps(oct), oct, OctToPch(oct), OctToMidi(oct)); }
    void SetPch(double pch) { Assign(PchToCps(pch), PchToOct(pch), pch, PchToMidi(pch)); }
    void SetMidi(int note) { Assign(MidiToCps(note), MidiToOct(note), MidiToPch(note), note); }
    /// Takes "C3", "c#3" or "A#-1". A text of another length changes nothing.
    void SetName(std::string_view name);

    /// The frequency of MIDI note 69.
    double GetGlobalTuneA4() const { return fGlobalTuneA4; }
    void SetGlobalTuneA4(double freqHz) { fGlobalTuneA4 = freqHz; }

    /// These three answer -1 for a frequency of 0 or less.
    int CpsToMidi(double cps) const;
    double CpsToOct(double cps) const;
    double CpsToPch(double cps) const;

    double MidiToCps(int note) const;
    static double MidiToOct(int note);
    static double MidiToPch(int note);
    /// The pitch class, 0 being C.
    static int MidiToNote(int note);
    /// "C 3", "A#-1"; "---" for no note.
    static std::string MidiToName(int note);

    double OctToCps(double oct) const;
    static int OctToMidi(double oct);
    static double OctToPch(double oct);

    double PchToCps(double pch) const { return OctToCps(PchToOct(pch)); }
    static int PchToMidi(double pch);
    static double PchToOct(double pch);

    /// Writes the frequencies of all 128 notes as a constant table.
    void WriteFreqFile(std::string_view fileName) const;

private:
    void Assign(double cps, double oct, double pch, int note);

    double fCps = 0, fOct = 0, fPch = 0;
    int fMidi = 0;
    std::string fName;
    double fGlobalTuneA4 = 440;
};

} // namespace kestu::editor
