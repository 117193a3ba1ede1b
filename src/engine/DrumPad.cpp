// How a pad plays.

#include "engine/DrumPad.h"

#include "engine/Random.h"
#include "engine/SignalGuards.h"
#include "platform/system/FloatingPointMode.h"
#include "platform/system/Numbers.h"

#include <algorithm>
#include <cmath>

namespace kestu::engine {
using namespace shared;
namespace {

// Turns hits into voices and voices into audio. Trigger waits for the locks, while Play tries them
// and queues an event that finds one taken; both meet in TriggerHeld, which varies the hit by
// chance, picks the layers and starts them through StartLayer. Process first carries out the
// queue, then takes over marked effect and mix changes, and renders piece by piece into the pad's
// own buffers. fActive ties the two sides together: StartLayer sets it, and RenderBlock clears it
// once no voice is left.
constexpr int DefaultBufferSize = 512;
constexpr int MaxBufferSize = 65536;
constexpr int RenderBlockSize = 512;

bool PlaysOneOfSeveral(TLayerMode mode)
{
    return mode == lmRoundRobin || mode == lmRandom || mode == lmVelocity || mode == lmVelocityEx;
}

/// A positive amount leaves the whole value to the hardest hit, a negative one to the softest.
float ScaledByVelocity(float value, float amount, float velocity)
{
    // For a value of 0.8 at velocity 0.25, an amount of 0.5 gives 0.25 * 0.4 + 0.4 = 0.5, and an
    // amount of -0.5 gives 0.8 - 0.1 = 0.7. An amount of 0 leaves the value as it is.
    const float share = value * std::abs(amount);
    return amount > 0 ? velocity * share + (value - share) : value - velocity * share;
}

/// Where a rendering is cut off. Only a pitch far below what the knobs can set would run longer, perhaps for days.
int RenderLimit(const TLayerManager::TSnapshot& set, float sampleRate)
{
    constexpr double SlowestSpeed = 1.0 / 16;
    int longest = 0;
    for (const TLayerRef& slot : set.Slots)
        longest = std::max(longest, slot->Sample.SampleFrames());
    const double seconds = TLayerVoice::MaxDelaySeconds + longest / SlowestSpeed / audio::StandardSampleRate;
    // The cap of 2^30 fits an int and leaves room for the last block, which RenderPadToSample may
    // add past the limit.
    return platform::Trunc(std::min(seconds * sampleRate, 0x1p30));
}

} // namespace

// The pool is built over the layer set, and members are built in the order of their declaration,
// so the header must keep fLayerManager ahead of fVoices.
TDrumPad::TDrumPad(float sampleRate)
    : fFxModule(sampleRate), fSampleRate(sampleRate), fVoices(fLayerManager, sampleRate),
      fBufferLeft(DefaultBufferSize), fBufferRight(DefaultBufferSize)
{
    SetRegion({});
}

void TDrumPad::Trigger(float velocity, float pitchOffset, bool autoSelectLayer)
{
    if (fIgnoreTrigger)
        return;
    // The temporary from Hold lives until the call returns, so all three locks cover the whole
    // hit.
    TriggerHeld(velocity, pitchOffset, autoSelectLayer, Hold());
}

void TDrumPad::TriggerHeld(float velocity, float pitchOffset, bool autoSelectLayer, const THeld& held)
{
    if (fIgnoreTrigger)
        return;
    fHasBeenTriggered = true;
    fPitchOffset = pitchOffset;
    // Must come before the new voices start, or they would be choked along with the old ones.
    if (VoiceMode() == vmMono)
        fVoices.QuickRelease();

    Humanise(velocity);
    fLastVelocity = fHumanised.Velocity;
    // The flag is cleared before the settings are read. A change that arrives in between sets it
    // again, and Process picks that up later.
    fFxChanged.exchange(false, std::memory_order_acquire);
    ApplyFxParameters(held.Fx);

    const TLayerMode mode = fLayerManager.LayerMode();
    const TValidLayers chosen = fLayerManager.GetLayersB(fHumanised.Velocity, held.Layers);
    if (autoSelectLayer && chosen.Count > 0 && PlaysOneOfSeveral(mode))
        fLayerManager.MakeLayerCurrent(chosen.Layers[0], held.Layers);
    for (int i = 0; i < chosen.Count; ++i) {
        StartLayer(chosen.Layers[i], fHumanised.Velocity, held);
        // Each further layer gets its own chance values, drawn from the velocity as played, so the
        // variations do not add up. In other modes the layers of one hit share a single draw.
        if (mode == lmLayerLoose)
            Humanise(velocity);
    }
}

void TDrumPad::TriggerLayer(int layer, float velocity)
{
    if (fIgnoreTrigger)
        return;
    // Chance is not drawn again here: the velocity is used as given, and fLastVelocity, which
    // scales the effect, stays that of the last hit.
    StartLayer(layer, velocity, Hold());
}

void TDrumPad::Release()
{
    const std::scoped_lock lock(fLock);
    ReleaseVoices();
}

void TDrumPad::ReleaseVoices()
{
    // Read once, so that a mode set by another thread meanwhile cannot change the rule halfway
    // through the voices.
    const TPlayMode mode = PlayMode();
    if (mode != pmNoteOn && mode != pmAutoRelease)
        return;
    for (TLayerVoice* voice : fVoices.ActiveVoices())
        if (mode == pmNoteOn || voice->LayerPar().AmpEnvIsOn)
            voice->Release();
}

void TDrumPad::QuickRelease()
{
    const std::scoped_lock lock(fLock);
    fVoices.QuickRelease();
}

void TDrumPad::Kill()
{
    const std::scoped_lock lock(fLock);
    KillVoices();
}

void TDrumPad::Play(const TPadEvent& event)
{
    const THeld held = TryHold();
    if (held.Complete()) {
        CarryOutWaiting(held);
        CarryOut(event, held);
    } else if (fWaitingCount < WaitingRoom) {
        // The queue is a ring: with 255 events from slot 0, the next goes into slot 255, and the
        // one after that finds no room.
        fWaiting[(fWaitingFirst + fWaitingCount++) % WaitingRoom] = event;
    }
}

void TDrumPad::CarryOutWaiting(const THeld& held)
{
    for (; fWaitingCount > 0; --fWaitingCount, fWaitingFirst = (fWaitingFirst + 1) % WaitingRoom)
        CarryOut(fWaiting[fWaitingFirst], held);
    fWaitingFirst = 0;
}

void TDrumPad::CarryOut(const TPadEvent& event, const THeld& held)
{
    // Calls the variants that expect the locks to be held. Trigger, Release and the other public
    // ones would lock fLock a second time on this thread, which a std::mutex does not allow.
    switch (event.Kind) {
    case TPadEvent::Hit: TriggerHeld(event.Velocity, event.PitchOffset, event.AutoSelectLayer, held); break;
    case TPadEvent::NoteOff: ReleaseVoices(); break;
    case TPadEvent::Choke: fVoices.QuickRelease(); break;
    case TPadEvent::Silence: KillVoices(); break;
    }
}

TDrumPad::THeld TDrumPad::Hold()
{
    // The order is pad, layers, effect, as in TryHold. THeld's members are destroyed in reverse,
    // so the pad's lock is let go last.
    THeld held{std::unique_lock(fLock)};
    held.Layers = fLayerManager.Hold();
    held.Fx = fFxModule.Hold();
    return held;
}

TDrumPad::THeld TDrumPad::TryHold(std::unique_lock<std::mutex> pad)
{
    // A lock handed in is kept, since a thread must not try a std::mutex that it already owns.
    // Each further lock is tried only after the one before it was had, so the result may hold the
    // pad alone, which is enough for Process to render.
    THeld held{pad ? std::move(pad) : std::unique_lock(fLock, std::try_to_lock)};
    if (held.Pad)
        held.Layers = fLayerManager.TryHold();
    if (held.Layers)
        held.Fx = fFxModule.TryHold();
    return held;
}

void TDrumPad::Process(std::span<float> left, std::span<float> right)
{
    // Waiting events must get past this test, for a pad that was idle may have its first hit among
    // them.
    if (!fActive && fWaitingCount == 0)
        return;
    const platform::TScopedAudioFloatMode floatMode;
    std::unique_lock pad(fLock, std::try_to_lock);
    // Another thread is playing or silencing this very pad; the voices go on from the next piece.
    if (!pad)
        return;
    const THeld held = TryHold(std::move(pad));
    if (held.Complete())
        CarryOutWaiting(held);
    // The flag is taken only with the effect's lock in hand; otherwise the change stays marked for
    // a later call.
    if (held.Fx && fFxChanged.exchange(false, std::memory_order_acquire))
        ApplyFxParameters(held.Fx);
    if (fMixChanged.exchange(false, std::memory_order_acquire))
        for (TLayerVoice* voice : fVoices.ActiveVoices())
            WriteMixInto(voice->LayerPar());

    const std::size_t frames = std::min(left.size(), right.size());
    // With buffers of 512, 1200 frames go as 512, 512 and 176. Once the last voice ends, the rest
    // of the output is left untouched.
    for (std::size_t done = 0; done < frames && fActive; done += fBufferLeft.size()) {
        const std::size_t piece = std::min(frames - done, fBufferLeft.size());
        RenderBlock(left.subspan(done, piece), right.subspan(done, piece));
    }
}

void TDrumPad::RenderPadToSample(audio::TAbSampleClass& sample)
{
    // The lock ends with the lambda, because the calls below take it themselves.
    const float sampleRate = [this] {
        const std::scoped_lock lock(fLock);
        return fSampleRate;
    }();
    sample.Clear();
    sample.Init(2, 0, platform::Round(sampleRate), 32);
    SetBufferSize(std::max(BufferSize(), RenderBlockSize));
    Kill();
    Trigger(1, 0, false);

    const int limit = RenderLimit(fLayerManager.Snapshot(), sampleRate);
    while (fActive && sample.SampleFrames() < limit) {
        // The sample grows by whole blocks, so a limit of 1000 frames can give 1024.
        sample.SetSampleFrames(sample.SampleFrames() + RenderBlockSize);
        Process(sample.MutableLeftBuffer().last(RenderBlockSize), sample.MutableRightBuffer().last(RenderBlockSize));
    }
    Kill();

    // Makes up for the 3 dB that a centred pan takes away.
    const auto gain = static_cast<float>(std::pow(10.0, 3 * 0.05));
    for (const std::span<float> channel : {sample.MutableLeftBuffer(), sample.MutableRightBuffer()})
        for (float& value : channel)
            value *= gain;
    sample.SetLoopEnd(sample.SampleFrames() - 1);
}

void TDrumPad::UpdateSampleRate(float sampleRate)
{
    const std::scoped_lock lock(fLock);
    fSampleRate = sampleRate;
    fFxModule.UpdateSampleRate(sampleRate);
    fVoices.UpdateSampleRate(sampleRate);
}

int TDrumPad::BufferSize() const
{
    const std::scoped_lock lock(fLock);
    return static_cast<int>(fBufferLeft.size());
}

void TDrumPad::SetBufferSize(int frames)
{
    // Sizes of 0 or less become 512, so the loop in Process always advances. The new buffers are
    // allocated before the lock is taken, and the old ones are freed after it is released, as
    // locals are destroyed in reverse order.
    std::vector<float> left(frames > 0 ? std::min(frames, MaxBufferSize) : DefaultBufferSize);
    std::vector<float> right(left.size());
    const std::scoped_lock lock(fLock);
    fBufferLeft.swap(left);
    fBufferRight.swap(right);
}

void TDrumPad::Humanise(float velocity)
{
    // With an amount of 0.2, a draw of 0.75 turns a velocity of 0.6 into 0.65.
    fHumanised.Velocity = platform::ClampToUnit((RandomUnit() - 0.5f) * HumaniseVelocityAmount() + velocity);
    fHumanised.PitchMod = (RandomUnit() * 4 - 2) * HumanisePitchAmount();
    // At 48000 Hz and an amount of 1, a draw of 0.5 delays the hit by 2400 samples, or 0.05
    // seconds.
    fHumanised.DelaySamples = platform::Round(RandomUnit() * (HumaniseTimeAmount() * fSampleRate) * 0.1);
}

void TDrumPad::ApplyFxParameters(const TKestuFxModule::THold& fx)
{
    ApplyFxParameter(0, fx);
    ApplyFxParameter(1, fx);
}

void TDrumPad::ApplyFxParameter(int index, const TKestuFxModule::THold& fx)
{
    fFxModule.SetParameter(index,
                           index == 0 ? ScaledByVelocity(FxParOne(), VelToFxParOne(), fLastVelocity)
                                      : ScaledByVelocity(FxParTwo(), VelToFxParTwo(), fLastVelocity),
                           fx);
}

void TDrumPad::StartLayer(int index, float velocity, const THeld& held)
{
    TLayerData* layer = fLayerManager.UsingLayer(index, held.Layers);
    if (!layer)
        return;
    WriteMixInto(layer->Parameters);
    const float amount = VelToAmp();
    // An amount of 0.25 at velocity 0.5 gives 0.125 + 0.75 = 0.875; an amount of 0 gives full gain
    // at any velocity.
    const float gain = velocity * amount + (1 - amount);
    fVoices.Start(*layer, {gain, fHumanised.PitchMod, static_cast<float>(fHumanised.DelaySamples)});
    fActive = true;
}

void TDrumPad::WriteMixInto(TLayerPar& par) const
{
    par.PadVolume = Volume();
    par.SetPadBalance(Balance());
    // The offset belongs to the pad, not to a voice, so a mix change gives voices of earlier hits
    // the latest offset too.
    par.PadPitch = Pitch() + PitchOffset();
    par.GlobalPitch = GlobalPitch();
    par.GlobalVolume = GlobalVolume();
}

void TDrumPad::KillVoices()
{
    fActive = false;
    fVoices.Kill();
}

void TDrumPad::RenderBlock(std::span<float> left, std::span<float> right)
{
    // The voices are gathered apart from the outputs, so that the effect works on this pad's sound
    // alone and not on what the outputs already hold.
    const auto padLeft = std::span(fBufferLeft).first(left.size());
    const auto padRight = std::span(fBufferRight).first(right.size());
    std::fill(padLeft.begin(), padLeft.end(), 0.0f);
    std::fill(padRight.begin(), padRight.end(), 0.0f);

    fVoices.Process(padLeft, padRight);
    fFxModule.Process(padLeft, padRight);
    AddSafeValues(padLeft, left);
    AddSafeValues(padRight, right);
    fActive = !fVoices.ActiveVoices().empty();
}

} // namespace kestu::engine
