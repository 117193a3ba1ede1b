#pragma once

#include "platform/system/Bytes.h"
#include "platform/vst/VstEvents.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstRecords.h"

#include <array>
#include <optional>
#include <vector>

namespace kestu::test {

/// A host that plays one instance in blocks of 128 frames at 44.1 kHz, from whichever thread calls ProcessBlock, while
/// other threads ask it what they like. It takes the effect from an entry, as any host takes it from a module, so it
/// plays the built module's instances and those made in this process alike.
class TBlockHost {
public:
    using TEntry = platform::AEffect* (*)(platform::TAudioMaster);
    static constexpr int BlockFrames = 128;
    static constexpr float SampleRate = 44100;
    static constexpr int ChannelCount = 32;

    /// Leaves the instance resumed. Raises std::runtime_error when the entry gives no effect.
    explicit TBlockHost(TEntry entry);
    TBlockHost(const TBlockHost&) = delete;
    TBlockHost& operator=(const TBlockHost&) = delete;
    ~TBlockHost();

    platform::AEffect& Effect() const { return *fEffect; }

    std::intptr_t Dispatch(platform::TEffectRequest request, std::int32_t index = 0, std::intptr_t value = 0,
                           void* ptr = nullptr, float opt = 0);
    bool SetChunk(platform::TByteSpan chunk);
    platform::TBytes GetChunk();
    /// Through the effect's own entry, as a host automates.
    void SetParameter(int index, float value) { fEffect->SetParameter(fEffect, index, value); }

    /// One process call: effProcessEvents with a note-on for `note` if there is one, or with no event, and then
    /// processReplacing. It neither allocates nor takes a lock of its own.
    void ProcessBlock(std::optional<int> note = std::nullopt);
    /// Whether the last block held any sound on the first output pair.
    bool Heard() const;

private:
    static std::intptr_t Callback(platform::AEffect* effect, std::int32_t opcode, std::int32_t index,
                                  std::intptr_t value, void* ptr, float opt);

    platform::AEffect* fEffect = nullptr;
    /// Set once, before the instance is made: the effect reads it from the audio thread.
    platform::VstTimeInfo fTransport;
    std::vector<float> fSilence;
    std::vector<std::vector<float>> fOutputs;
    std::array<float*, ChannelCount> fInputPointers{};
    std::array<float*, ChannelCount> fOutputPointers{};
    platform::VstMidiEvent fNote;
    platform::TVstEventList<1> fEvents;
};

} // namespace kestu::test
