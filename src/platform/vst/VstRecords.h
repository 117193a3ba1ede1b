/*
 * Defines the binary layout of what effect and host exchange, so the order, width and offset of
 * the fields are part of the interface. The host calls an effect through the function pointers in
 * AEffect, and the effect gets back to its own object through Object. The smaller records describe
 * transport, output pins, key names, the editor's rectangle and keys. The assertions at the end
 * stop the build when a layout shifts, with separate numbers for 32-bit and 64-bit pointers where
 * they matter.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestu::platform {

// Declared ahead because the function types below name it, while its own fields are of those
// types.
struct AEffect;

/// The shape of both the effect's dispatcher and the host's callback.
using TVstDispatcher = std::intptr_t (*)(AEffect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                         void* ptr, float opt);
using TAudioMaster = TVstDispatcher;
using TVstProcess = void (*)(AEffect* effect, float** inputs, float** outputs, std::int32_t frames);

/// Packs four characters, the first into the most significant byte. Missing characters count as zero.
constexpr std::int32_t FourCharacterCode(std::string_view text)
{
    // Unsigned, so that shifting a high first character to the top cannot overflow a signed
    // number.
    std::uint32_t code = 0;
    // "VstP" gives 0x56737450, and "AB" would give 0x41420000. The cast to eight bits keeps a
    // character above 0x7F from spreading its sign over the ones before it.
    for (std::size_t i = 0; i < 4; ++i)
        code = code << 8 | (i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0u);
    return static_cast<std::int32_t>(code);
}

inline constexpr std::int32_t VstEffectMagic = FourCharacterCode("VstP");

/// The bits of `AEffect::Flags`.
enum TEffectFlag : std::int32_t {
    // AudioEffect::SetEditor sets and clears this bit; the constructor of AudioEffect sets none of
    // the four.
    efHasEditor = 0x001,
    efCanProcessReplacing = 0x010,
    // Tells the host to save and restore state as opaque bytes, through GetChunk and SetChunk.
    efProgramsAreChunks = 0x020,
    efIsSynth = 0x100,
};

/// The effect record: all that a host knows of an instance.
struct AEffect {
    // Hosts check this number to recognise a genuine effect record. With 64-bit pointers, four
    // bytes of padding follow it.
    std::int32_t Magic = VstEffectMagic;
    TVstDispatcher Dispatcher = nullptr;
    TVstProcess Process = nullptr;
    void (*SetParameter)(AEffect* effect, std::int32_t index, float value) = nullptr;
    float (*GetParameter)(AEffect* effect, std::int32_t index) = nullptr;
    std::int32_t NumPrograms = 0;
    // Also the upper bound for the index checks in both Dispatcher functions, so it has to match
    // the parameters that the object really serves.
    std::int32_t NumParams = 0;
    std::int32_t NumInputs = 0;
    std::int32_t NumOutputs = 0;
    std::int32_t Flags = 0;
    /// The host's own; the effect never touches them.
    std::array<void*, 2> HostData{};
    // The delay, in frames, that the effect adds to its audio, which a host can compensate for.
    std::int32_t InitialDelay = 0;
    std::array<std::int32_t, 2> Qualities{};
    float IORatio = 1.0f;
    /// The effect's own object.
    void* Object = nullptr;
    void* User = nullptr;
    std::int32_t UniqueID = 0;
    std::int32_t Version = 1;
    TVstProcess ProcessReplacing = nullptr;
    // Stays null in a record that AudioEffect fills, as TEffectEntries has only single-precision
    // processing.
    void (*ProcessDoubleReplacing)(AEffect* effect, double** inputs, double** outputs, std::int32_t frames) = nullptr;
    // Completes the record's fixed size: 88 + 56 = 144 bytes with 32-bit pointers, 136 + 56 = 192
    // with 64-bit ones.
    std::array<char, 56> Reserved{};
};

/// The bits of `VstTimeInfo::Flags`.
enum TTimeFlag : std::int32_t {
    tfTransportChanged = 0x001,
    tfTransportPlaying = 0x002,
    // Without this bit, VstTimeInfo::Tempo must not be relied on.
    tfTempoValid = 0x400,
};

/// The host's transport at the start of the current block.
struct VstTimeInfo {
    double FramePosition = 0;
    double SampleRate = 0;
    double SystemNanoseconds = 0;
    // Counted in quarter notes, whatever the time signature.
    double BeatPosition = 0;
    // In quarter notes per minute.
    double Tempo = 0;
    double BarStartBeat = 0;
    double LoopStartBeat = 0;
    double LoopEndBeat = 0;
    std::int32_t BeatsPerBar = 0;
    std::int32_t BeatUnit = 0;
    std::int32_t TimecodeOffset = 0;
    std::int32_t TimecodeRate = 0;
    std::int32_t FramesToNextClock = 0;
    std::int32_t Flags = 0;
};

/// The bits of `VstPinProperties::Flags`.
enum TPinFlag : std::int32_t { pfActive = 1, pfStereo = 2 };

/// How one output channel presents itself.
struct VstPinProperties {
    std::array<char, 64> Label{};
    std::int32_t Flags = 0;
    std::int32_t Arrangement = 0;
    std::array<char, 8> ShortLabel{};
    std::array<char, 48> Reserved{};
};

/// The host fills in `KeyNumber`, the effect `KeyName`.
struct MidiKeyName {
    std::int32_t ProgramIndex = 0;
    std::int32_t KeyNumber = 0;
    // Room for 63 bytes of text and the terminator.
    std::array<char, 64> KeyName{};
    std::int32_t Reserved = 0;
    std::int32_t Flags = 0;
};

/// The editor's rectangle.
struct ERect {
    // Top comes before Left and the fields have 16 bits, so this cannot be cast to or from a
    // Windows RECT, which starts with left and has 32-bit fields. The width is Right - Left, the
    // height Bottom - Top.
    std::int16_t Top = 0;
    std::int16_t Left = 0;
    std::int16_t Bottom = 0;
    std::int16_t Right = 0;
};

/// A key that the host forwards to the editor: a character, or a virtual key of `VstKeys.h`.
struct VstKeyCode {
    // AudioEffect::DispatchEditor builds this record by position from the call's arguments, so
    // reordering the fields would silently mix them up.
    std::int32_t Character = 0;
    std::uint8_t VirtualKey = 0;
    std::uint8_t Modifiers = 0;
};

/// Picks the number that holds for this build's pointer size.
constexpr std::size_t ByPointerSize(std::size_t with32Bits, std::size_t with64Bits)
{
    return sizeof(void*) == 4 ? with32Bits : with64Bits;
}

// Any change of a field's type or place in AEffect has to keep these numbers, since the host reads
// the record by offset.
static_assert(sizeof(AEffect) == ByPointerSize(144, 192));
static_assert(offsetof(AEffect, Magic) == 0);
static_assert(offsetof(AEffect, Dispatcher) == ByPointerSize(4, 8));
static_assert(offsetof(AEffect, Process) == ByPointerSize(8, 16));
static_assert(offsetof(AEffect, SetParameter) == ByPointerSize(12, 24));
static_assert(offsetof(AEffect, GetParameter) == ByPointerSize(16, 32));
static_assert(offsetof(AEffect, NumPrograms) == ByPointerSize(20, 40));
static_assert(offsetof(AEffect, NumParams) == ByPointerSize(24, 44));
static_assert(offsetof(AEffect, NumInputs) == ByPointerSize(28, 48));
static_assert(offsetof(AEffect, NumOutputs) == ByPointerSize(32, 52));
static_assert(offsetof(AEffect, Flags) == ByPointerSize(36, 56));
static_assert(offsetof(AEffect, HostData) == ByPointerSize(40, 64));
static_assert(offsetof(AEffect, InitialDelay) == ByPointerSize(48, 80));
static_assert(offsetof(AEffect, Qualities) == ByPointerSize(52, 84));
static_assert(offsetof(AEffect, IORatio) == ByPointerSize(60, 92));
// With 64-bit pointers the two Qualities and IORatio fill bytes 84 to 95, so Object is aligned at
// 96 without padding.
static_assert(offsetof(AEffect, Object) == ByPointerSize(64, 96));
static_assert(offsetof(AEffect, User) == ByPointerSize(68, 104));
static_assert(offsetof(AEffect, UniqueID) == ByPointerSize(72, 112));
static_assert(offsetof(AEffect, Version) == ByPointerSize(76, 116));
static_assert(offsetof(AEffect, ProcessReplacing) == ByPointerSize(80, 120));
static_assert(offsetof(AEffect, ProcessDoubleReplacing) == ByPointerSize(84, 128));
static_assert(offsetof(AEffect, Reserved) == ByPointerSize(88, 136));

// Eight doubles and six 32-bit integers make 64 + 24 = 88 bytes. No pointers are involved, so one
// set of numbers holds for both builds.
static_assert(sizeof(VstTimeInfo) == 88 && offsetof(VstTimeInfo, SampleRate) == 8);
static_assert(offsetof(VstTimeInfo, SystemNanoseconds) == 16 && offsetof(VstTimeInfo, BeatPosition) == 24);
static_assert(offsetof(VstTimeInfo, Tempo) == 32 && offsetof(VstTimeInfo, BarStartBeat) == 40);
static_assert(offsetof(VstTimeInfo, LoopStartBeat) == 48 && offsetof(VstTimeInfo, LoopEndBeat) == 56);
static_assert(offsetof(VstTimeInfo, BeatsPerBar) == 64 && offsetof(VstTimeInfo, BeatUnit) == 68);
static_assert(offsetof(VstTimeInfo, TimecodeOffset) == 72 && offsetof(VstTimeInfo, TimecodeRate) == 76);
static_assert(offsetof(VstTimeInfo, FramesToNextClock) == 80 && offsetof(VstTimeInfo, Flags) == 84);

// 64 + 4 + 4 + 8 + 48 = 128 bytes, with no padding.
static_assert(sizeof(VstPinProperties) == 128 && offsetof(VstPinProperties, Flags) == 64);
static_assert(offsetof(VstPinProperties, Arrangement) == 68 && offsetof(VstPinProperties, ShortLabel) == 72);
static_assert(sizeof(MidiKeyName) == 80 && offsetof(MidiKeyName, KeyNumber) == 4);
static_assert(offsetof(MidiKeyName, KeyName) == 8 && offsetof(MidiKeyName, Flags) == 76);
static_assert(sizeof(ERect) == 8 && offsetof(ERect, Left) == 2 && offsetof(ERect, Bottom) == 4);
// The fields take 6 bytes; the alignment of the 32-bit Character rounds the size up to 8.
static_assert(sizeof(VstKeyCode) == 8 && offsetof(VstKeyCode, VirtualKey) == 4 && offsetof(VstKeyCode, Modifiers) == 5);

} // namespace kestu::platform
