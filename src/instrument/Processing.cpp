#include "instrument/MasterEffect.h"

#include "engine/PitchStepTable.h"
#include "platform/system/Numbers.h"

#include <algorithm>
#include <list>
#include <optional>
#include <thread>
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
    fBlockSize = size;
    for (TDrumPad& pad : fPads)
        pad.SetBufferSize(size);
    fPreviewPad.SetBufferSize(size);
}

void TMasterEffect::Resume()
{
    fBlocksAtResume = fBlocksEnded.load(std::memory_order_acquire);
    fProcessingActive = true;
}

void TMasterEffect::Suspend()
{
    fProcessingActive = false;
    // Before the outputs, so that a host that reads the layout again while suspended sees a change that waited.
    SettleRequests();
    fAudioPreviewPlayer.Kill();
    fOutputs.ApplyPending(Host());
}

void TMasterEffect::SetPlayState(TPlayState state, TNoteThread thread)
{
    fPlayState = state;
    if (state == psHostStopped)
        KillAllPads(thread);
}

void TMasterEffect::KillAllPads(TNoteThread thread)
{
    for (TDrumPad& pad : fPads)
        PlayOnPad(pad, {TDrumPad::TPadEvent::Silence}, thread);
}

void TMasterEffect::ProcessMidiEvent(const platform::VstMidiEvent& event)
{
    const int channel = event.MidiData[0] & MidiChannelMask;
    const int data1 = event.MidiData[1] & MidiDataMask;
    const int data2 = event.MidiData[2] & MidiDataMask;
    switch (event.MidiData[0] & MidiStatusMask) {
    case msNoteOn:
        data2 > 0 ? Trigger(channel, data1, data2, ntAudioThread) : Release(channel, data1, ntAudioThread);
        break;
    case msNoteOff: Release(channel, data1, ntAudioThread); break;
    case msController: ProcessController(data1, data2); break;
    case msPitchBend: SetOnAllPads(pnGlobalPitch, static_cast<float>(data2 * 128 + data1) / MaxPitchBend); break;
    default: break;
    }
}

void TMasterEffect::ProcessController(int controller, int value)
{
    if (controller == ccAllSoundOff || controller == ccAllNotesOff) {
        KillAllPads(ntAudioThread);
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
    fMidiManager.ApplyWaiting();
    if (fTriggerMapNameToClear)
        ClearTriggerMapFileName(ntAudioThread);
    const auto frames = static_cast<std::size_t>(sampleFrames);
    outs = outs.first(std::min(outs.size(), static_cast<std::size_t>(NumOutputs())));
    for (float* channel : outs)
        if (channel)
            std::fill_n(channel, frames, 0.0f);
    // Another thread exchanges pads only when no block has come for a while, so this is rare; silence is all that
    // the audio thread can give without waiting.
    if (!TryHoldPadsForAudio())
        return;

    MixInto(fAudioPreviewPlayer, outs, 0, frames);
    if (fPreviewPad.Active())
        MixInto(fPreviewPad, outs, 0, frames);

    const int lastPair = std::max(static_cast<int>(outs.size()) / 2 - 1, 0);
    for (TDrumPad& pad : fPads)
        if (pad.Active() || pad.EventsWaiting())
            MixInto(pad, outs, static_cast<std::size_t>(std::clamp(pad.CurOutput(), 0, lastPair)), frames);
    LetGoOfPads();
}

void TMasterEffect::ProcessBlockEnd()
{
    if (TryHoldPadsForAudio()) {
        CarryOutWaiting(false);
        LetGoOfPads();
    }
    fBlocksEnded.fetch_add(1, std::memory_order_release);
}

bool TMasterEffect::TryHoldPadsForAudio()
{
    TCarrier nobody = crNobody;
    return fCarrier.compare_exchange_strong(nobody, crAudioThread, std::memory_order_acquire);
}

class TMasterEffect::THoldPads {
public:
    explicit THoldPads(TMasterEffect& instrument) : fInstrument(instrument), fLock(instrument.fRequestLock)
    {
        if (fInstrument.fHoldDepth++ > 0)
            return;
        for (TCarrier nobody = crNobody;
             !fInstrument.fCarrier.compare_exchange_weak(nobody, crOtherThread, std::memory_order_acquire);
             nobody = crNobody)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    THoldPads(const THoldPads&) = delete;
    THoldPads& operator=(const THoldPads&) = delete;
    ~THoldPads()
    {
        if (--fInstrument.fHoldDepth == 0)
            fInstrument.LetGoOfPads();
    }

private:
    TMasterEffect& fInstrument;
    const std::scoped_lock<std::recursive_mutex> fLock;
};

void TMasterEffect::Request(TMessageData request)
{
    FinishRequests();
    const bool holdsSample = !std::holds_alternative<TOutputChangeRequest>(request);
    if (auto* replace = std::get_if<TReplaceSampleRequest>(&request); replace && TakePlaceOfWaiting(*replace))
        return;
    if (holdsSample && fSamplesWaiting >= MaxWaitingSamples)
        SettleRequests();

    std::list<TMessageData> node;
    node.push_back(std::move(request));
    if (holdsSample)
        ++fSamplesWaiting;
    // Through the queue in both cases, so that what waited from the last blocks comes first.
    Enqueue(node);
    if (!ProcessingActive()) {
        CarryOutRequests();
        FinishRequests();
    }
}

namespace {

constexpr int NoPad = -1;
constexpr int EveryPad = -2;

/// The pad that a request changes.
int PadOf(const TMessageData& request)
{
    struct TVisitor {
        int operator()(const TLoadSampleRequest& load) const { return load.PadIndex; }
        int operator()(const TReplaceSampleRequest& replace) const { return replace.PadIndex; }
        int operator()(const TOutputChangeRequest&) const { return NoPad; }
        int operator()(const TPadSwapRequest&) const { return EveryPad; }
    };
    return std::visit(TVisitor{}, request);
}

/// Shows `visit` the newest request that changes the pad, if any waits.
template <typename TVisit>
void VisitNewestOnPad(shared::TThreadSafeMessageQueue<TMessageData>& queue, int padIndex, TVisit visit)
{
    queue.FindNewest([&](TMessageData& request) {
        const int pad = PadOf(request);
        if (pad != padIndex && pad != EveryPad)
            return false;
        visit(request);
        return true;
    });
}

} // namespace

bool TMasterEffect::TakePlaceOfWaiting(TReplaceSampleRequest& replace)
{
    bool taken = false;
    VisitNewestOnPad(fMessageQueue, replace.PadIndex, [&](TMessageData& request) {
        if (auto* waiting = std::get_if<TReplaceSampleRequest>(&request); waiting && waiting->Layer == replace.Layer) {
            // The displaced sample goes with `replace`, on this thread.
            std::swap(*waiting, replace);
            taken = true;
        }
    });
    return taken;
}

std::string TMasterEffect::WaitingFileOf(int padIndex, int layer)
{
    std::string fileName;
    VisitNewestOnPad(fMessageQueue, padIndex, [&](TMessageData& request) {
        if (auto* waiting = std::get_if<TReplaceSampleRequest>(&request); waiting && waiting->Layer == layer)
            fileName = waiting->FileName;
    });
    return fileName;
}

int TMasterEffect::WaitingLoadsOf(int padIndex)
{
    int count = 0;
    fMessageQueue.FindNewest([&](TMessageData& request) {
        const auto* load = std::get_if<TLoadSampleRequest>(&request);
        count += load && load->PadIndex == padIndex ? 1 : 0;
        return false;
    });
    return count;
}

void TMasterEffect::Enqueue(std::list<TMessageData>& nodes)
{
    fRequestsAsked.fetch_add(nodes.size(), std::memory_order_acq_rel);
    fMessageQueue.PushNode(nodes);
}

bool TMasterEffect::RequestsWait() const
{
    return fRequestsCarriedOut.load(std::memory_order_acquire) != fRequestsAsked.load(std::memory_order_acquire);
}

void TMasterEffect::CarryOutNow(std::list<TMessageData>& nodes)
{
    Enqueue(nodes);
    SettleRequests();
}

void TMasterEffect::SettleRequests()
{
    const std::size_t asked = fRequestsAsked.load(std::memory_order_acquire);
    if (ProcessingActive())
        WaitForBlocksToCarryOut(asked);
    CarryOutRequests();
    FinishRequests();
}

void TMasterEffect::PollRequests()
{
    const unsigned blocks = fBlocksEnded.load(std::memory_order_acquire);
    const auto now = std::chrono::steady_clock::now();
    if (blocks != fPolledBlocks) {
        fPolledBlocks = blocks;
        fPolledTime = now;
    } else if (now - fPolledTime >= IdleLimit() && RequestsWait()) {
        CarryOutRequests();
    }
    FinishRequests();
}

std::chrono::steady_clock::duration TMasterEffect::IdleLimit() const
{
    // Four blocks' time, and room for a host whose calls come in bursts of a period longer than its blocks.
    const float rate = std::max(SampleRate(), 1.0f);
    const auto blocks = std::chrono::duration<double>(4.0 * BlockSize() / rate);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(blocks) + std::chrono::milliseconds(20);
}

void TMasterEffect::WaitForBlocksToCarryOut(std::size_t asked)
{
    const auto idle = IdleLimit();
    unsigned blocks = fBlocksEnded.load(std::memory_order_acquire);
    // Many hosts resume and restore before their first block; this thread need not wait for it.
    if (blocks == fBlocksAtResume)
        return;
    auto lastBlock = std::chrono::steady_clock::now();
    // Until they have been carried out, not only taken from the queue: the audio thread may still be at it.
    while (fRequestsCarriedOut.load(std::memory_order_acquire) < asked) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        const auto now = std::chrono::steady_clock::now();
        if (const unsigned ended = fBlocksEnded.load(std::memory_order_acquire); ended != blocks) {
            blocks = ended;
            lastBlock = now;
        } else if (now - lastBlock > idle) {
            return;
        }
    }
}

void TMasterEffect::CarryOutRequests()
{
    // Holding the pads silences a block that comes meanwhile, so only for a reason. Once it holds them, the audio
    // thread has finished what it took from the queue.
    if (!RequestsWait())
        return;
    const THoldPads hold(*this);
    CarryOutWaiting(true);
}

void TMasterEffect::CarryOutWaiting(bool mayWait)
{
    // Each request moves on to the finished ones in its own node, so that nothing is allocated or freed here.
    for (;;) {
        std::list<TMessageData> node = mayWait ? fMessageQueue.PopNode() : fMessageQueue.TryPopNode();
        if (node.empty())
            break;
        try {
            CarryOut(node.front());
        } catch (...) {
            // Only the host's answer to an output change can raise; the requests after it still land.
        }
        // Handed on only now, as a host that is told of a change may call back in and finish requests meanwhile.
        fCarriedOut.splice(fCarriedOut.end(), node);
        fRequestsCarriedOut.fetch_add(1, std::memory_order_acq_rel);
    }
    if (mayWait)
        fFinishedRequests.PushNode(fCarriedOut);
    else
        fFinishedRequests.TryPushNode(fCarriedOut);
}

void TMasterEffect::CarryOut(TMessageData& request)
{
    struct TVisitor {
        TMasterEffect& Instrument;
        void operator()(TLoadSampleRequest& load) const
        {
            --Instrument.fSamplesWaiting;
            Instrument.TakeLoadedSample(load);
        }
        void operator()(TReplaceSampleRequest& replace) const
        {
            --Instrument.fSamplesWaiting;
            Instrument.TakeReplacingSample(replace);
        }
        void operator()(const TOutputChangeRequest& change) const
        {
            --Instrument.fOutputChangesWaiting;
            Instrument.fOutputs.Apply(change.NumOutputs, change.Host, Instrument.Host());
        }
        void operator()(const TPadSwapRequest& swap) const
        {
            for (int i = 0; i < swap.Count; ++i)
                swap.Pairs[i].Pad->Exchange(*swap.Pairs[i].Ready);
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
        // Its pads are borrowed; whoever asked frees what they hold.
        void operator()(const TPadSwapRequest&) const {}
        void FreeLater(int padIndex, engine::TLayerRef layer) const
        {
            // A layer that a voice still plays waits for it in its set.
            if (TDrumPad* pad = Instrument.FindPad(padIndex))
                pad->LayerManager().FreeLater(std::move(layer));
        }
    };
    for (std::list<TMessageData> node = fFinishedRequests.PopNode(); !node.empty(); node = fFinishedRequests.PopNode())
        std::visit(TVisitor{*this}, node.front());
    if (!samplesArrived)
        return;
    try {
        SamplesChanged();
    } catch (const std::bad_alloc&) {
        // The samples are in place all the same. Whether one of them has no file cannot be known now, and a save that
        // holds the samples loses nothing.
        fOrphanedSamplesExist = true;
        InvalidateDisplay();
    }
}

void TMasterEffect::ChangeNumOutputs(int newNumOutputs)
{
    if (!TOutputLayout::IsChangeable())
        return;
    fLastOutputCountAsked = newNumOutputs;
    ++fOutputChangesWaiting;
    Request(TOutputChangeRequest{newNumOutputs, TOutputLayout::HostKind()});
}

int TMasterEffect::NumOutputsAsked() const
{
    if (fOutputChangesWaiting > 0)
        return fLastOutputCountAsked;
    const int pending = fOutputs.PendingCount();
    return pending > 0 ? pending : NumOutputs();
}

} // namespace kestu::instrument
