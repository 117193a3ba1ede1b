#include "instrument/MasterEffect.h"

#include "engine/PitchStepTable.h"
#include "platform/system/Numbers.h"

#include <algorithm>
#include <list>
#include <optional>
#include <variant>

namespace kestu::instrument {

using engine::TDrumPad;

namespace {

enum TReservedController { ccModWheel = 1, ccAllSoundOff = 120, ccAllNotesOff = 123 };

constexpr float MaxPitchBend = 16383;

/// Lets a source add into one pair of outputs. Where the host gave no channel, it plays on unheard.
template <typename TSource>
void MixInto(TSource& source, std::span<float* const> outs, std::size_t pair, std::size_t frames)
{
    const auto channel = [&](std::size_t index) { return index < outs.size() ? outs[index] : nullptr; };
    float* const left = channel(2 * pair);
    float* const right = channel(2 * pair + 1);
    if (left && right) {
        source.Process({left, frames}, {right, frames});
        return;
    }

    constexpr std::size_t PieceSize = 256;
    for (std::size_t done = 0; done < frames; done += PieceSize) {
        const std::size_t piece = std::min(PieceSize, frames - done);
        std::array<float, PieceSize> unheardLeft{};
        std::array<float, PieceSize> unheardRight{};
        source.Process({left ? left + done : unheardLeft.data(), piece},
                       {right ? right + done : unheardRight.data(), piece});
    }
}

} // namespace

void TMasterEffect::SetSampleRate(float sampleRate)
{
    fSampleRate = sampleRate;
    for (TDrumPad& pad : fPads)
        pad.UpdateSampleRate(sampleRate);
    fPreviewPad.UpdateSampleRate(sampleRate);
    fAudioPreviewPlayer.SetSampleRate(platform::Round(sampleRate));
    engine::BuildPitchStepTable(sampleRate);
}

void TMasterEffect::SetBlockSize(int size)
{
    for (TDrumPad& pad : fPads)
        pad.SetBufferSize(size);
    fPreviewPad.SetBufferSize(size);
}

void TMasterEffect::Resume()
{
    fProcessingActive = true;
}

void TMasterEffect::Suspend()
{
    fProcessingActive = false;
    FinishRequests();
    fAudioPreviewPlayer.Kill();
    fOutputs.ApplyPending(Host());
}

void TMasterEffect::SetPlayState(TPlayState state)
{
    fPlayState = state;
    if (state == psHostStopped)
        KillAllPads();
}

void TMasterEffect::KillAllPads()
{
    for (TDrumPad& pad : fPads)
        pad.Kill();
}

void TMasterEffect::ProcessMidiEvent(const platform::VstMidiEvent& event)
{
    const int channel = event.MidiData[0] & MidiChannelMask;
    const int data1 = event.MidiData[1] & MidiDataMask;
    const int data2 = event.MidiData[2] & MidiDataMask;
    switch (event.MidiData[0] & MidiStatusMask) {
    case msNoteOn: data2 > 0 ? Trigger(channel, data1, data2) : Release(channel, data1); break;
    case msNoteOff: Release(channel, data1); break;
    case msController: ProcessController(data1, data2); break;
    case msPitchBend: SetOnAllPads(pnGlobalPitch, static_cast<float>(data2 * 128 + data1) / MaxPitchBend); break;
    default: break;
    }
}

void TMasterEffect::ProcessController(int controller, int value)
{
    if (controller == ccAllSoundOff || controller == ccAllNotesOff) {
        KillAllPads();
        return;
    }
    if (controller == ccModWheel && ModWheelLink() == mwVolume) {
        SetOnAllPads(pnGlobalVolume, static_cast<float>(value) / MaxMidiValue);
        return;
    }
    fMidiManager.ProcessMidi(controller, value);
}

void TMasterEffect::SetOnAllPads(TParName par, float value)
{
    for (TDrumPad& pad : fPads)
        SetPadPar(pad, par, value);
}

void TMasterEffect::ProcessAudioBlock(std::span<float* const> outs, int sampleFrames)
{
    if (sampleFrames <= 0)
        return;
    const auto frames = static_cast<std::size_t>(sampleFrames);
    outs = outs.first(std::min(outs.size(), static_cast<std::size_t>(NumOutputs())));
    for (float* channel : outs)
        if (channel)
            std::fill_n(channel, frames, 0.0f);

    MixInto(fAudioPreviewPlayer, outs, 0, frames);
    if (fPreviewPad.Active())
        MixInto(fPreviewPad, outs, 0, frames);

    const int lastPair = std::max(static_cast<int>(outs.size()) / 2 - 1, 0);
    for (TDrumPad& pad : fPads)
        if (pad.Active())
            MixInto(pad, outs, static_cast<std::size_t>(std::clamp(pad.CurOutput(), 0, lastPair)), frames);
}

void TMasterEffect::ProcessBlockEnd()
{
    CarryOutRequests();
}

void TMasterEffect::Request(TMessageData request)
{
    FinishRequests();
    // Through the queue in both cases, so that what waited from the last blocks comes first.
    fMessageQueue.Push(std::move(request));
    if (!ProcessingActive()) {
        CarryOutRequests();
        FinishRequests();
    }
}

void TMasterEffect::CarryOutRequests()
{
    // A host that processes while suspended, or suspends before its last block is over, brings the audio thread and
    // another one here at once. Neither may wait for the other, so whoever holds the lock looks again after letting
    // go, for what came meanwhile.
    do {
        const std::unique_lock lock(fRequestLock, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        // Each request moves on to the finished ones in its own node, so that nothing is allocated or freed here.
        for (std::list<TMessageData> node = fMessageQueue.PopNode(); !node.empty(); node = fMessageQueue.PopNode()) {
            CarryOut(node.front());
            fFinishedRequests.PushNode(node);
        }
    } while (!fMessageQueue.Empty());
}

void TMasterEffect::CarryOut(TMessageData& request)
{
    struct TVisitor {
        TMasterEffect& Instrument;
        void operator()(TLoadSampleRequest& load) const { Instrument.TakeLoadedSample(load); }
        void operator()(TReplaceSampleRequest& replace) const { Instrument.TakeReplacingSample(replace); }
        void operator()(const TOutputChangeRequest& change) const
        {
            Instrument.ApplyNumOutputs(change.NumOutputs);
            --Instrument.fOutputChangesWaiting;
        }
    };
    std::visit(TVisitor{*this}, request);
}

void TMasterEffect::FinishRequests()
{
    const bool samplesArrived = fSamplesArrived.Exchange(false);
    struct TVisitor {
        TMasterEffect& Instrument;
        void operator()(TLoadSampleRequest& load) const { FreeLater(load.PadIndex, std::move(load.Layer)); }
        void operator()(TReplaceSampleRequest& replace) const
        {
            FreeLater(replace.PadIndex, std::move(replace.NewLayer));
        }
        void operator()(const TOutputChangeRequest&) const {}
        void FreeLater(int padIndex, engine::TLayerRef layer) const
        {
            // A layer that a voice still plays waits for it in its set.
            if (TDrumPad* pad = Instrument.FindPad(padIndex))
                pad->LayerManager().FreeLater(std::move(layer));
        }
    };
    for (std::list<TMessageData> node = fFinishedRequests.PopNode(); !node.empty(); node = fFinishedRequests.PopNode())
        std::visit(TVisitor{*this}, node.front());
    if (samplesArrived)
        SamplesChanged();
}

void TMasterEffect::ChangeNumOutputs(int newNumOutputs)
{
    if (!TOutputLayout::IsChangeable())
        return;
    fLastOutputCountAsked = newNumOutputs;
    ++fOutputChangesWaiting;
    Request(TOutputChangeRequest{newNumOutputs});
}

int TMasterEffect::NumOutputsAsked() const
{
    return fOutputChangesWaiting > 0 ? fLastOutputCountAsked.Get() : NumOutputs();
}

} // namespace kestu::instrument
