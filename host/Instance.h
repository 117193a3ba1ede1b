#pragma once

#include "host/Module.h"
#include "platform/system/Bytes.h"
#include "platform/vst/VstEvents.h"
#include "platform/vst/VstOpcodes.h"

#include <functional>
#include <optional>
#include <vector>

namespace kestu::host {

/// One call of the host's callback.
struct THostCall {
    platform::THostRequest Request;
    std::int32_t Index;
    std::intptr_t Value;
    void* Ptr;
    float Opt;
};

/// The host that an instance believes itself in.
struct THostProfile {
    std::string Product = "Kestu Host";
    int Version = 1;
    float SampleRate = 44100;
    int BlockSize = 512;
    /// Sees each call first, on the thread that makes it. An answer of its own replaces the usual one.
    std::function<std::optional<std::intptr_t>(const THostCall&)> OnCall{};
};

/// A MIDI message and its frame.
struct TMidiMessage {
    int Frame;
    std::array<std::uint8_t, 3> Bytes;
};

constexpr TMidiMessage NoteOn(int frame, int note, int velocity = 127)
{
    return {frame, {0x90, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity)}};
}

using TChannels = std::vector<std::vector<float>>;

/// One open instance of a module's effect.
class TInstance {
public:
    /// The effect is given this many channels whatever it announces, since that may change between two blocks.
    static constexpr int ChannelCount = 64;
    static constexpr std::size_t MaxEventsPerBlock = 512;

    /// Leaves it resumed, with the profile's rate and block size. Raises EHostError when the module gives no effect.
    explicit TInstance(const TModule& module, THostProfile profile = {});
    TInstance(const TInstance&) = delete;
    TInstance& operator=(const TInstance&) = delete;
    ~TInstance();

    platform::AEffect& Effect() const { return *fEffect; }
    const THostProfile& Profile() const { return fProfile; }

    std::intptr_t Dispatch(platform::TEffectRequest request, std::int32_t index = 0, std::intptr_t value = 0,
                           void* ptr = nullptr, float opt = 0);
    /// The answer to a request that fills a text buffer.
    std::string Text(platform::TEffectRequest request, std::int32_t index = 0);
    void Resume() { Dispatch(platform::TEffectRequest::SwitchOn, 0, 1); }
    void Suspend() { Dispatch(platform::TEffectRequest::SwitchOn, 0, 0); }

    void SetParameter(int index, float value) { fEffect->SetParameter(fEffect, index, value); }
    float GetParameter(int index) { return fEffect->GetParameter(fEffect, index); }
    platform::TBytes GetChunk();
    bool SetChunk(platform::TByteSpan chunk);

    /// Delivers the messages, if there are any, with their frames less `firstFrame`; then renders one block into
    /// `Outputs()`. It allocates only for a block longer than any before.
    void ProcessBlock(int frames, std::span<const TMidiMessage> messages = {}, int firstFrame = 0);
    TChannels& Outputs() { return fOutputs; }
    /// Plays messages, which are in order of time, block by block. Answers the channels that the effect announces.
    TChannels Render(int frames, std::span<const TMidiMessage> messages = {});

    /// What the effect is told when it asks for the time.
    platform::VstTimeInfo Transport;
    /// Gets the effect's wish for another editor size, and answers whether it was granted.
    std::function<bool(int width, int height)> OnSizeWindow;

private:
    static std::intptr_t Callback(platform::AEffect* effect, std::int32_t opcode, std::int32_t index,
                                  std::intptr_t value, void* ptr, float opt);
    std::intptr_t Answer(const THostCall& call);
    void Deliver(std::span<const TMidiMessage> messages, int firstFrame);
    void ReserveFrames(int frames);

    THostProfile fProfile;
    platform::AEffect* fEffect = nullptr;
    std::vector<float> fSilence;
    TChannels fOutputs{ChannelCount};
    std::array<float*, ChannelCount> fInputPointers{};
    std::array<float*, ChannelCount> fOutputPointers{};
    std::array<platform::VstMidiEvent, MaxEventsPerBlock> fEvents;
    platform::TVstEventList<MaxEventsPerBlock> fEventList;
};

/// Those of the messages, which are in order of time, that fall into a block.
std::span<const TMidiMessage> MessagesInBlock(std::span<const TMidiMessage> messages, int firstFrame, int frames);

} // namespace kestu::host
