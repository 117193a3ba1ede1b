#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kestu::platform {

inline constexpr std::int32_t VstMidiEventType = 1;
inline constexpr std::int32_t VstSysExEventType = 6;
/// In `VstMidiEvent::Flags`: the event is played live, not read from a track.
inline constexpr std::int32_t VstRealtimeEventFlag = 1;

/// One MIDI message inside an audio block. Events of other types share only the first four fields.
struct VstMidiEvent {
    std::int32_t Type = VstMidiEventType;
    std::int32_t ByteSize = 32;
    /// The frame of the block at which the message takes effect.
    std::int32_t DeltaFrames = 0;
    std::int32_t Flags = 0;
    std::int32_t NoteLength = 0;
    std::int32_t NoteOffset = 0;
    /// Status, first data byte, second data byte, zero.
    std::array<std::uint8_t, 4> MidiData{};
    std::int8_t Detune = 0;
    std::uint8_t NoteOffVelocity = 0;
    std::array<std::uint8_t, 2> Reserved{};
};

/// The head of an event list as it crosses the interface; `Count` pointers follow it in memory.
/// Read one with `EventsOf`, build one with `TVstEventList`.
struct VstEvents {
    std::int32_t Count = 0;
    std::intptr_t Reserved = 0;
};

/// An event list with room for `Capacity` events, which it borrows. Hand `Head` across the interface.
template <std::size_t Capacity>
struct TVstEventList {
    VstEvents Head;
    std::array<VstMidiEvent*, Capacity> Events{};
};

/// The pointers that follow a list's head. Check each for null, and its `Type`, before reading the rest of it.
inline std::span<VstMidiEvent* const> EventsOf(const VstEvents& list)
{
    return {reinterpret_cast<VstMidiEvent* const*>(&list + 1),
            list.Count > 0 ? static_cast<std::size_t>(list.Count) : 0};
}

static_assert(sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, Type) == 0 && offsetof(VstMidiEvent, ByteSize) == 4);
static_assert(offsetof(VstMidiEvent, DeltaFrames) == 8 && offsetof(VstMidiEvent, Flags) == 12);
static_assert(offsetof(VstMidiEvent, NoteLength) == 16 && offsetof(VstMidiEvent, NoteOffset) == 20);
static_assert(offsetof(VstMidiEvent, MidiData) == 24 && offsetof(VstMidiEvent, Detune) == 28);
static_assert(offsetof(VstMidiEvent, NoteOffVelocity) == 29 && offsetof(VstMidiEvent, Reserved) == 30);
static_assert(offsetof(VstEvents, Count) == 0 && offsetof(VstEvents, Reserved) == sizeof(void*));
static_assert(sizeof(VstEvents) == 2 * sizeof(void*) && offsetof(TVstEventList<1>, Events) == sizeof(VstEvents));

} // namespace kestu::platform
