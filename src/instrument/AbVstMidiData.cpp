/*
 * Fills a flat buffer with VST MIDI events, either from separate bytes or from a host's list. The
 * list is filtered and masked first and then goes through the same append as separate bytes.
 */
#include "instrument/AbVstMidiData.h"

#include <stdexcept>

namespace kestu::instrument {

using platform::VstMidiEvent;

TAbVstMidiData::TAbVstMidiData()
{
    constexpr std::size_t EventsOfABusyBlock = 1024;
    fEvents.reserve(EventsOfABusyBlock);
}

void TAbVstMidiData::AddMidiEvent(int status, int channel, int data1, int data2, int deltaFrames)
{
    VstMidiEvent& event = fEvents.emplace_back();
    event.DeltaFrames = deltaFrames;
    // The channel fills the four low bits that the status leaves clear: 0x90 on channel 3 becomes
    // 0x93.
    event.MidiData = {static_cast<std::uint8_t>(status + channel), static_cast<std::uint8_t>(data1),
                      static_cast<std::uint8_t>(data2), 0};
}

void TAbVstMidiData::FilterAndAddEvents(const platform::VstEvents& list)
{
    for (const VstMidiEvent* event : platform::EventsOf(list)) {
        if (!event || event->Type != platform::VstMidiEventType)
            continue;
        const auto& bytes = event->MidiData;
        AddMidiEvent(bytes[0] & MidiStatusMask, bytes[0] & MidiChannelMask, bytes[1] & MidiDataMask,
                     bytes[2] & MidiDataMask, event->DeltaFrames);
    }
}

void TAbVstMidiData::DeleteEvent(int index)
{
    fEvents.erase(fEvents.begin() + static_cast<std::ptrdiff_t>(Checked(index)));
}

std::size_t TAbVstMidiData::Checked(int index) const
{
    // Tested while still signed, because -1 converted to std::size_t would be a huge offset.
    if (index < 0 || index >= Count())
        throw std::out_of_range("Index out of bounds.");
    return static_cast<std::size_t>(index);
}

} // namespace kestu::instrument
