/*
 * Runs one VST effect inside this process and plays the host's part towards it. The constructor
 * finds the entry point, opens the effect, tells it rate and block size and switches it on; the
 * destructor switches it off and closes it. Render cuts a stretch of time into blocks, and
 * ProcessBlock hands each block's messages over before the effect fills the output buffers. In the
 * other direction, Callback finds the instance a call belongs to and Answer replies from the
 * profile and the transport.
 */
#include "host/Instance.h"

#include "platform/vst/VstText.h"

#include <algorithm>

namespace kestu::host {

using namespace platform;

namespace {

constexpr std::size_t HostTextSize = 64;
/// An effect calls back before its record can lead to the instance.
thread_local TInstance* InstanceBeingMade = nullptr;

} // namespace

TInstance::TInstance(const TModule& module, THostProfile profile) : fProfile(std::move(profile))
{
    // VST 2.4 modules export the first name, older ones the second.
    TModule::TEntry entry = module.FindEntry("VSTPluginMain");
    if (!entry)
        entry = module.FindEntry("main");
    if (!entry)
        throw EHostError("This is no VST module.");

    // The effect may ask for the time or the rate while its entry function still runs, so this has
    // to be in place before the call.
    Transport.SampleRate = fProfile.SampleRate;
    Transport.Tempo = 120;
    Transport.Flags = tfTempoValid;
    ReserveFrames(std::max(fProfile.BlockSize, 1));

    // HostData is still empty during the entry call, so Callback falls back on this pointer. Being
    // thread-local, it keeps instances made on different threads apart.
    InstanceBeingMade = this;
    fEffect = entry(Callback);
    InstanceBeingMade = nullptr;
    if (!fEffect || fEffect->Magic != VstEffectMagic)
        throw EHostError("The module gives no effect.");
    fEffect->HostData[0] = this;

    Dispatch(TEffectRequest::Open);
    // More than 64 channels would run past the pointer arrays. A constructor that throws gets no
    // destructor call, so the effect must be closed here.
    if (std::max(fEffect->NumInputs, fEffect->NumOutputs) > ChannelCount || !fEffect->ProcessReplacing) {
        Dispatch(TEffectRequest::Close);
        throw EHostError("The effect needs more than this host can do.");
    }
    // Effects expect rate and block size while switched off, so Resume comes last.
    Dispatch(TEffectRequest::SetSampleRate, 0, 0, nullptr, fProfile.SampleRate);
    Dispatch(TEffectRequest::SetBlockSize, 0, fProfile.BlockSize);
    Resume();
}

TInstance::~TInstance()
{
    Suspend();
    Dispatch(TEffectRequest::Close);
}

std::intptr_t TInstance::Dispatch(TEffectRequest request, std::int32_t index, std::intptr_t value, void* ptr, float opt)
{
    return fEffect->Dispatcher(fEffect, static_cast<std::int32_t>(request), index, value, ptr, opt);
}

std::string TInstance::Text(TEffectRequest request, std::int32_t index)
{
    // The zeroed buffer yields an empty text when the effect writes nothing.
    std::array<char, 256> text{};
    Dispatch(request, index, 0, text.data());
    return ReadVstText(text);
}

TBytes TInstance::GetChunk()
{
    // The memory belongs to the effect, so the bytes are copied at once. A null pointer or a size
    // of zero or less gives an empty result.
    std::uint8_t* data = nullptr;
    const std::intptr_t size = Dispatch(TEffectRequest::GetChunk, 0, 0, &data);
    return data && size > 0 ? TBytes(data, data + size) : TBytes();
}

bool TInstance::SetChunk(TByteSpan chunk)
{
    return Dispatch(TEffectRequest::SetChunk, 0, std::ssize(chunk), const_cast<std::uint8_t*>(chunk.data())) != 0;
}

void TInstance::ProcessBlock(int frames, std::span<const TMidiMessage> messages, int firstFrame)
{
    ReserveFrames(frames);
    // Events must arrive before the block in which they sound, as their offsets count from its
    // start.
    if (!messages.empty())
        Deliver(messages, firstFrame);
    fEffect->ProcessReplacing(fEffect, fInputPointers.data(), fOutputPointers.data(), frames);
    Transport.FramePosition += frames;
    // A change of transport that the caller has flagged is thus announced for one block only.
    Transport.Flags &= ~tfTransportChanged;
}

TChannels TInstance::Render(int frames, std::span<const TMidiMessage> messages)
{
    // The number of channels is taken once, so the result keeps its shape even if the effect
    // changes its outputs while playing.
    TChannels sound(fEffect->NumOutputs, std::vector<float>(frames));
    // Without a block size everything is one block. Otherwise the last may be shorter: 1000 frames
    // at 512 make blocks of 512 and 488.
    const int blockSize = fProfile.BlockSize > 0 ? fProfile.BlockSize : frames;
    for (int first = 0; first < frames; first += blockSize) {
        const int count = std::min(blockSize, frames - first);
        ProcessBlock(count, MessagesInBlock(messages, first, count), first);
        for (std::size_t channel = 0; channel < sound.size(); ++channel)
            std::copy_n(fOutputs[channel].begin(), count, sound[channel].begin() + first);
    }
    return sound;
}

void TInstance::Deliver(std::span<const TMidiMessage> messages, int firstFrame)
{
    if (messages.size() > MaxEventsPerBlock)
        throw EHostError("Too many messages for one block.");
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // Offsets count from the start of the block: frame 7560 in a block from 7168 becomes 392.
        // The assignment also resets the fields not named here, which an earlier block may have
        // filled.
        fEvents[i] = {.DeltaFrames = messages[i].Frame - firstFrame};
        std::copy(messages[i].Bytes.begin(), messages[i].Bytes.end(), fEvents[i].MidiData.begin());
        fEventList.Events[i] = &fEvents[i];
    }
    fEventList.Head.Count = static_cast<std::int32_t>(messages.size());
    // The effect may keep these pointers until it processes the block, so the events live in
    // members and not on the stack.
    Dispatch(TEffectRequest::ProcessEvents, 0, 0, &fEventList.Head);
}

void TInstance::ReserveFrames(int frames)
{
    if (frames <= std::ssize(fSilence))
        return;
    // Resizing may move the storage, so the pointers are taken anew. All inputs share one silent
    // buffer.
    fSilence.resize(frames);
    fInputPointers.fill(fSilence.data());
    for (int channel = 0; channel < ChannelCount; ++channel) {
        fOutputs[channel].resize(frames);
        fOutputPointers[channel] = fOutputs[channel].data();
    }
}

std::intptr_t TInstance::Callback(AEffect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                  void* ptr, float opt)
{
    TInstance* instance =
        effect && effect->HostData[0] ? static_cast<TInstance*>(effect->HostData[0]) : InstanceBeingMade;
    return instance ? instance->Answer({static_cast<THostRequest>(opcode), index, value, ptr, opt}) : 0;
}

std::intptr_t TInstance::Answer(const THostCall& call)
{
    // An empty optional means that the profile has no opinion, and the usual answer follows.
    if (fProfile.OnCall)
        if (const std::optional<std::intptr_t> answer = fProfile.OnCall(call))
            return *answer;

    switch (call.Request) {
    case THostRequest::GetVstVersion: return VstInterfaceVersion;
    // The effect gets the address of the member itself, which stays valid as long as the instance.
    case THostRequest::GetTimeInfo: return reinterpret_cast<std::intptr_t>(&Transport);
    case THostRequest::GetSampleRate: return static_cast<std::intptr_t>(fProfile.SampleRate);
    case THostRequest::GetBlockSize: return fProfile.BlockSize;
    case THostRequest::GetVendorVersion: return fProfile.Version;
    case THostRequest::GetProductString:
        WriteVstText(fProfile.Product, {static_cast<char*>(call.Ptr), HostTextSize});
        return 1;
    // The index carries the width and the value the height. With no handler set the wish is
    // refused.
    case THostRequest::SizeWindow: return OnSizeWindow && OnSizeWindow(call.Index, static_cast<int>(call.Value));
    case THostRequest::WantEvents:
    case THostRequest::IOChanged: return 1;
    default: return 0;
    }
}

std::span<const TMidiMessage> MessagesInBlock(std::span<const TMidiMessage> messages, int firstFrame, int frames)
{
    // Finds the first message at or after a frame. The end is exclusive, so with blocks of 512 a
    // message on frame 512 falls into the second block and none is played twice.
    const auto firstFrom = [&](int frame) {
        return std::partition_point(messages.begin(), messages.end(),
                                    [&](const TMidiMessage& message) { return message.Frame < frame; });
    };
    return {firstFrom(firstFrame), firstFrom(firstFrame + frames)};
}

} // namespace kestu::host
