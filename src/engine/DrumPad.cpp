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
    return platform::Trunc(std::min(seconds * sampleRate, 0x1p30));
}

} // namespace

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
    const std::scoped_lock lock(fLock);
    fHasBeenTriggered = true;
    fPitchOffset = pitchOffset;
    if (VoiceMode() == vmMono)
        fVoices.QuickRelease();

    Humanise(velocity);
    fLastVelocity = fHumanised.Velocity;
    ApplyFxParameters();

    const TLayerMode mode = fLayerManager.LayerMode();
    const TValidLayers chosen = fLayerManager.GetLayersB(fHumanised.Velocity);
    if (autoSelectLayer && chosen.Count > 0 && PlaysOneOfSeveral(mode))
        SetLayerIndex(chosen.Layers[0]);
    for (int i = 0; i < chosen.Count; ++i) {
        StartLayer(chosen.Layers[i], fHumanised.Velocity);
        if (mode == lmLayerLoose)
            Humanise(velocity);
    }
}

void TDrumPad::TriggerLayer(int layer, float velocity)
{
    if (fIgnoreTrigger)
        return;
    const std::scoped_lock lock(fLock);
    StartLayer(layer, velocity);
}

void TDrumPad::Release()
{
    const TPlayMode mode = PlayMode();
    if (mode != pmNoteOn && mode != pmAutoRelease)
        return;
    const std::scoped_lock lock(fLock);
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

void TDrumPad::Process(std::span<float> left, std::span<float> right)
{
    if (!fActive)
        return;
    const platform::TScopedAudioFloatMode floatMode;
    const std::scoped_lock lock(fLock);
    const std::size_t frames = std::min(left.size(), right.size());
    for (std::size_t done = 0; done < frames && fActive; done += fBufferLeft.size()) {
        const std::size_t piece = std::min(frames - done, fBufferLeft.size());
        RenderBlock(left.subspan(done, piece), right.subspan(done, piece));
    }
}

void TDrumPad::RenderPadToSample(audio::TAbSampleClass& sample)
{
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
    std::vector<float> left(frames > 0 ? std::min(frames, MaxBufferSize) : DefaultBufferSize);
    std::vector<float> right(left.size());
    const std::scoped_lock lock(fLock);
    fBufferLeft.swap(left);
    fBufferRight.swap(right);
}

void TDrumPad::Humanise(float velocity)
{
    fHumanised.Velocity = platform::ClampToUnit((RandomUnit() - 0.5f) * HumaniseVelocityAmount() + velocity);
    fHumanised.PitchMod = (RandomUnit() * 4 - 2) * HumanisePitchAmount();
    fHumanised.DelaySamples = platform::Round(RandomUnit() * (HumaniseTimeAmount() * fSampleRate) * 0.1);
}

void TDrumPad::ApplyFxParameters()
{
    ApplyFxParameter(0);
    ApplyFxParameter(1);
}

void TDrumPad::ApplyFxParameter(int index)
{
    fFxModule.SetParameter(index, index == 0 ? ScaledByVelocity(FxParOne(), VelToFxParOne(), fLastVelocity)
                                             : ScaledByVelocity(FxParTwo(), VelToFxParTwo(), fLastVelocity));
}

void TDrumPad::StartLayer(int index, float velocity)
{
    TLayerData* layer = fLayerManager.UsingLayer(index);
    if (!layer)
        return;
    WriteMixInto(layer->Parameters);
    const float amount = VelToAmp();
    const float gain = velocity * amount + (1 - amount);
    fVoices.Start(*layer, {gain, fHumanised.PitchMod, static_cast<float>(fHumanised.DelaySamples)});
    fActive = true;
}

void TDrumPad::WriteMixInto(TLayerPar& par) const
{
    par.PadVolume = Volume();
    par.SetPadBalance(Balance());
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
