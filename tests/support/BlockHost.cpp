/*
 * Plays a VST effect as a small host would: the constructor makes and starts the instance,
 * ProcessBlock sends events and renders one block, and the destructor stops and closes it.
 * Requests to the effect go through Dispatch; those from the effect arrive in the static Callback,
 * which finds its host through the effect's record or, while the entry still runs, through
 * HostBeingMade. Buffers and events are members, so a block needs no memory of its own.
 */
#include "support/BlockHost.h"

#include "platform/vst/VstText.h"

#include <algorithm>
#include <stdexcept>

namespace kestu::test {

using namespace platform;

namespace {

/// An effect calls back before its record can lead to its host.
thread_local TBlockHost* HostBeingMade = nullptr;

} // namespace

TBlockHost::TBlockHost(TEntry entry) : fSilence(BlockFrames), fOutputs(ChannelCount, std::vector<float>(BlockFrames))
{
    fTransport.SampleRate = SampleRate;
    fTransport.Tempo = 120;
    fTransport.Flags = tfTempoValid;
    // All inputs share one silent buffer, while each output has its own.
    fInputPointers.fill(fSilence.data());
    std::ranges::transform(fOutputs, fOutputPointers.begin(),
                           [](std::vector<float>& channel) { return channel.data(); });

    // The transport and buffers are ready by now, since the effect may call back from within its
    // entry. The variable is per thread, so hosts made on different threads do not mix.
    HostBeingMade = this;
    fEffect = entry(Callback);
    HostBeingMade = nullptr;
    // The outputs must fit the 32 pointers that ProcessBlock hands over. After a throw here the
    // destructor does not run, so it never meets a null effect.
    if (!fEffect || fEffect->Magic != VstEffectMagic || fEffect->NumOutputs > ChannelCount)
        throw std::runtime_error("The entry gave no effect that this host can play.");
    fEffect->HostData[0] = this;

    // The sample rate travels in the float argument and the block size in the integer one, both
    // before the effect is switched on.
    Dispatch(TEffectRequest::Open);
    Dispatch(TEffectRequest::SetSampleRate, 0, 0, nullptr, SampleRate);
    Dispatch(TEffectRequest::SetBlockSize, 0, BlockFrames);
    Dispatch(TEffectRequest::SwitchOn, 0, 1);
}

TBlockHost::~TBlockHost()
{
    Dispatch(TEffectRequest::SwitchOn, 0, 0);
    Dispatch(TEffectRequest::Close);
}

std::intptr_t TBlockHost::Dispatch(TEffectRequest request, std::int32_t index, std::intptr_t value, void* ptr,
                                   float opt)
{
    return fEffect->Dispatcher(fEffect, static_cast<std::int32_t>(request), index, value, ptr, opt);
}

bool TBlockHost::SetChunk(TByteSpan chunk)
{
    return Dispatch(TEffectRequest::SetChunk, 0, std::ssize(chunk), const_cast<std::uint8_t*>(chunk.data())) != 0;
}

TBytes TBlockHost::GetChunk()
{
    std::uint8_t* data = nullptr;
    const std::intptr_t size = Dispatch(TEffectRequest::GetChunk, 0, 0, &data);
    // The bytes are copied out of the effect's buffer, which is not freed here. A null pointer or
    // a size of zero or less gives an empty result.
    return data && size > 0 ? TBytes(data, data + size) : TBytes();
}

void TBlockHost::ProcessBlock(std::optional<int> note)
{
    // Without this the note of the previous block would be sent again.
    fEvents.Head.Count = 0;
    if (note) {
        // A note-on on the first MIDI channel with velocity 100; the note should lie in 0 to 127.
        // The event list keeps a pointer to it, hence the member.
        fNote = {.MidiData = {0x90, static_cast<std::uint8_t>(*note), 100, 0}};
        fEvents.Events[0] = &fNote;
        fEvents.Head.Count = 1;
    }
    Dispatch(TEffectRequest::ProcessEvents, 0, 0, &fEvents.Head);
    fEffect->ProcessReplacing(fEffect, fInputPointers.data(), fOutputPointers.data(), BlockFrames);
}

bool TBlockHost::Heard() const
{
    // The first pair only: the effect may change its count of outputs from another thread.
    return std::any_of(fOutputs.begin(), fOutputs.begin() + 2, [](const std::vector<float>& channel) {
        return std::ranges::any_of(channel, [](float level) { return level != 0; });
    });
}

std::intptr_t TBlockHost::Callback(AEffect* effect, std::int32_t opcode, std::int32_t /*index*/,
                                   std::intptr_t /*value*/, void* ptr, float /*opt*/)
{
    // Outside a constructor HostBeingMade is null, so a callback without a usable record finds no
    // host and gets 0 for its time info.
    const TBlockHost* host =
        effect && effect->HostData[0] ? static_cast<const TBlockHost*>(effect->HostData[0]) : HostBeingMade;
    switch (static_cast<THostRequest>(opcode)) {
    case THostRequest::GetVstVersion: return VstInterfaceVersion;
    case THostRequest::GetTimeInfo: return host ? reinterpret_cast<std::intptr_t>(&host->fTransport) : 0;
    case THostRequest::GetSampleRate: return static_cast<std::intptr_t>(SampleRate);
    case THostRequest::GetBlockSize: return BlockFrames;
    case THostRequest::GetProductString: WriteVstText("Block Host", {static_cast<char*>(ptr), 64}); return 1;
    case THostRequest::WantEvents:
    case THostRequest::IOChanged: return 1;
    default: return 0;
    }
}

} // namespace kestu::test
