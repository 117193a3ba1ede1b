#pragma once

#include "platform/vst/VstEvents.h"

#include <span>
#include <vector>

namespace kestu::instrument {

/// The upper half of a MIDI status byte.
enum TMidiStatus : int { msNoteOff = 0x80, msNoteOn = 0x90, msController = 0xB0, msPitchBend = 0xE0 };

inline constexpr int MidiStatusMask = 0xF0;
inline constexpr int MidiChannelMask = 0x0F;
inline constexpr int MidiDataMask = 0x7F;
inline constexpr int MaxMidiValue = 127;

/// A reusable buffer of MIDI events. It starts with room for a busy block and never gives memory back, so filling it
/// does not allocate in normal play. One thread at a time. A bad index raises std::out_of_range.
class TAbVstMidiData {
public:
    TAbVstMidiData();

    int Count() const { return static_cast<int>(fEvents.size()); }
    /// How many events fit before the buffer would have to grow.
    int Room() const { return static_cast<int>(fEvents.capacity() - fEvents.size()); }
    void Clear() { fEvents.clear(); }

    /// In the order in which they were added; valid until the buffer changes.
    std::span<platform::VstMidiEvent> Events() { return fEvents; }
    std::span<const platform::VstMidiEvent> Events() const { return fEvents; }

    void AddMidiEvent(int status, int channel, int data1, int data2, int deltaFrames);
    void AddMidiEvent(const platform::VstMidiEvent& event) { fEvents.push_back(event); }
    /// Adds the position and the three bytes of each MIDI event in a host's list; other events are dropped.
    void FilterAndAddEvents(const platform::VstEvents& list);

    platform::VstMidiEvent GetEvent(int index) const { return fEvents[Checked(index)]; }
    void SetEvent(int index, const platform::VstMidiEvent& event) { fEvents[Checked(index)] = event; }
    void DeleteEvent(int index);
    void Assign(const TAbVstMidiData& source) { fEvents = source.fEvents; }

private:
    std::size_t Checked(int index) const;

    std::vector<platform::VstMidiEvent> fEvents;
};

} // namespace kestu::instrument
