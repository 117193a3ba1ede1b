/*
 * Renders one layer into a stereo block, from a fixed-point read head, an amplitude envelope and
 * an optional pitch envelope. Trigger captures the start state; Process then waits out the delay,
 * fixes step and gains for the block, and works through it in chunks. Each chunk goes to the fast
 * kernel as far as possible while the pitch envelope is idle, and frame by frame otherwise. Both
 * paths advance the same fTravel and report the region's end through fAtRegionEnd, which makes
 * Process release the voice quickly.
 */
#include "engine/LayerVoice.h"

#include "engine/PitchStepTable.h"
#include "platform/system/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestu::engine {
namespace {

/// The envelopes are rendered onto the stack, this many frames at a time.
constexpr std::size_t EnvelopeChunk = 256;

/// Far beyond any musical speed, and small enough that no sum of steps overflows.
constexpr int MaxHeadStep = 1 << 26;

constexpr float AHDRQuickReleaseSeconds = 0.2f;
constexpr float ADSRQuickReleaseKnob = 0.2f;
constexpr float PlainReleaseKnob = 0.05f;
constexpr float PlainQuickReleaseKnob = 0.1f;

} // namespace

void TLayerVoice::UpdateSampleRate(float sampleRate)
{
    fSampleRate = sampleRate;
    fStepSizeBase = audio::StandardSampleRate / sampleRate;
    // Makes BlockStep work out the step again, even at an unchanged pitch, since the base has
    // changed.
    fStep = 0;
    fAHDR.SetSampleRate(sampleRate);
    fADSR.SetSampleRate(sampleRate);
    fAR.SetSampleRate(sampleRate);
}

// The order matters: the Start methods read fLayerData, and AmpEnv() answers the right envelope
// for the release delay only after StartAmpEnv has chosen it.
void TLayerVoice::Trigger(TLayerData& layer, const TVoiceStart& start)
{
    const TLayerPar& par = layer.Parameters;
    fLayerData = &layer;
    fActive = true;
    fFading = false;
    fFadeGain = 1;
    fPitchModAmount = start.PitchModAmount;
    fPhaseMod = par.PhaseFlip ? -1.0f : 1.0f;
    fNormaliseGainFactor = par.IsNormalised ? 1 / par.SamplePeakLevel : 1;
    StartHead();
    StartAmpEnv(start.Gain);
    StartPitchEnv();

    // The offset counts half seconds: 1 at a rate of 48000 gives 24000 frames, before the pad's
    // share is added. The upper limit is applied before rounding, and a negative sum becomes 0.
    const float delay = par.SampleOffset * fSampleRate * 0.5f + start.DelayStartMod;
    fDelayStart = std::max(platform::Round(std::min(delay, MaxDelaySeconds * fSampleRate)), 0);
    AmpEnv().SetReleaseDelay(fDelayStart);
}

void TLayerVoice::Release()
{
    AmpEnv().Release();
}

void TLayerVoice::QuickRelease()
{
    AmpEnv().QuickRelease();
}

void TLayerVoice::FadeOut(int frames)
{
    if (fDelayStart > 0 || frames <= 0) {
        Kill();
        return;
    }
    // The line starts from the present fade gain, so a second fade goes on without a jump. From 1
    // over 100 frames, each frame takes off 0.01.
    fFading = true;
    fFadeStep = std::min(fFadeGain, 1.0f) / static_cast<float>(frames);
}

void TLayerVoice::Kill()
{
    fActive = false;
}

// Both spans must be equally long. If 64 frames of delay remain and the block has 256, the first
// 64 stay untouched and sound begins at index 64.
void TLayerVoice::Process(std::span<float> left, std::span<float> right)
{
    const std::size_t waited = std::min(fDelayStart, left.size());
    fDelayStart -= waited;
    if (!fActive || waited == left.size())
        return;

    // Read once per block, so a setting changed meanwhile is heard from the next block on.
    const int step = BlockStep();
    const TVoiceGains gains = BlockGains();
    std::array<float, EnvelopeChunk> envelope;
    for (std::size_t done = waited; done < left.size(); done += EnvelopeChunk) {
        const std::size_t frames = std::min(EnvelopeChunk, left.size() - done);
        AmpEnv().Process({envelope.data(), frames});
        if (fFading)
            for (float& level : std::span(envelope).first(frames)) {
                level *= fFadeGain;
                fFadeGain = std::max(fFadeGain - fFadeStep, 0.0f);
            }
        MixChunk({envelope.data(), &left[done], &right[done], frames}, step, gains);
    }

    // At the region's end the head stands still and its frame is held while the quick release
    // fades it out; the voice stops only once the envelope is off or a fade has reached 0.
    if (AmpEnv().EnvStage() == esOff || (fFading && fFadeGain <= 0))
        fActive = false;
    else if (fAtRegionEnd)
        QuickRelease();
}

// The markers may come in either order. With 100 and 500, forward play starts at 100 and may
// travel 398 frames, reverse play starts at 500 and may travel 400. A forward region under two
// frames gets a negative limit, so it counts as ended from the start.
void TLayerVoice::StartHead()
{
    const int oneMarker = fLayerData->Sample.LoopStart();
    const int otherMarker = fLayerData->Sample.LoopEnd();
    const int length = std::abs(otherMarker - oneMarker);
    fReversed = LayerPar().IsSampleReversed;
    fOrigin = fReversed ? std::max(oneMarker, otherMarker) : std::min(oneMarker, otherMarker);
    fTravel = 0;
    // Going forwards, the head stops two frames short of the region's end.
    fTravelLimit = std::int64_t{fReversed ? length : length - 2} * HeadUnitsPerFrame;
}

// Copies the settings into the chosen envelope, so later changes to them wait for the next hit.
// fCurrentAmpEnv must be set before AmpEnv() is triggered.
void TLayerVoice::StartAmpEnv(float gain)
{
    const TLayerPar& par = LayerPar();
    if (!par.AmpEnvIsOn) {
        fCurrentAmpEnv = euAR;
        fAR.SetAttackTime(0);
        fAR.SetReleaseTime(PlainReleaseKnob);
        fAR.SetQuickReleaseTime(PlainQuickReleaseKnob);
    } else if (par.AmpEnvType == shared::aeAHDR) {
        fCurrentAmpEnv = euAHDR;
        fAHDR.SetSampleLength(fLayerData->Sample.SampleFrames());
        fAHDR.SetAttackTime(par.AmpAttack);
        fAHDR.SetHoldTime(par.AmpHold);
        fAHDR.SetDecayTime(par.AmpDecay);
        fAHDR.SetReleaseTime(par.AmpRelease);
        fAHDR.SetQuickReleaseTime(AHDRQuickReleaseSeconds);
    } else {
        fCurrentAmpEnv = euADSR;
        fADSR.SetAttackRate(par.AmpAttack);
        fADSR.SetDecayRate(par.AmpDecay);
        fADSR.SetSustainLevel(par.AmpSustain);
        fADSR.SetReleaseRate(par.AmpRelease);
        fADSR.SetQuickReleaseRate(ADSRQuickReleaseKnob);
    }
    AmpEnv().Trigger(gain);
}

void TLayerVoice::StartPitchEnv()
{
    const TLayerPar& par = LayerPar();
    // Also ends an envelope left over from the last hit, which would otherwise bend this one when
    // the switch is off.
    fPitchEnv.Kill();
    if (!par.PitchEnvIsOn)
        return;
    fPitchEnv.SetSampleLength(fLayerData->Sample.SampleFrames());
    fPitchEnv.SetPitchOne(par.L1);
    fPitchEnv.SetPitchTwo(par.L2);
    fPitchEnv.SetTimeOne(par.T1);
    fPitchEnv.SetTimeTwo(par.T2);
    fPitchEnv.Trigger();
}

TAmpEnvelope& TLayerVoice::AmpEnv()
{
    if (fCurrentAmpEnv == euAHDR)
        return fAHDR;
    if (fCurrentAmpEnv == euADSR)
        return fADSR;
    return fAR;
}

// The exponential is computed only when the pitch or the sample rate has changed. At the standard
// rate, 12 semitones up give 2 * 2048 = 4096 units per frame. The lower bound of 1 keeps the head
// moving and leaves 0 free to mean "not worked out yet".
int TLayerVoice::BlockStep()
{
    const TLayerPar& par = LayerPar();
    const float pitch = par.GlobalPitch + par.PadPitch + fPitchModAmount + par.SamplePitch;
    if (fStep == 0 || pitch != fStepPitch) {
        fStepPitch = pitch;
        const double speed = std::exp2(pitch / 12.0) * fStepSizeBase;
        fStep = std::clamp(platform::Round(speed * HeadUnitsPerFrame), 1, MaxHeadStep);
    }
    return fStep;
}

TVoiceGains TLayerVoice::BlockGains() const
{
    const TLayerPar& par = LayerPar();
    // The phase flip travels as the sign of the overall gain, so the mixing code needs no case for
    // it.
    return {fPhaseMod * par.GlobalVolume, par.LevelLeft(), par.LevelRight(), fNormaliseGainFactor, par.Mix()};
}

void TLayerVoice::MixChunk(TVoiceBlock block, int step, const TVoiceGains& gains)
{
    // Whatever MixRun leaves over, at the region's end or below the kernel's width, falls through
    // to the frame-by-frame path.
    if (fPitchEnv.IsIdle())
        block = block.After(MixRun(block, step, gains));
    if (block.Frames == 0)
        return;

    std::array<int, EnvelopeChunk> pitchIndexes;
    fPitchEnv.IProcess({pitchIndexes.data(), block.Frames});
    MixFrames(block, pitchIndexes, step, gains);
}

/// Gives the kernel as many of the block's first frames as it can take, and answers how many.
std::size_t TLayerVoice::MixRun(const TVoiceBlock& block, int step, const TVoiceGains& gains)
{
    // With 10000 units of room and a step of 2048, only 4 frames fit; that count is then cut to a
    // multiple of KernelWidth and may become 0. Without room the head no longer moves, so the
    // limit does not apply.
    const std::int64_t room = fTravelLimit - fTravel;
    auto frames = static_cast<std::int64_t>(block.Frames);
    if (room > 0 && frames * step > room)
        frames = room / step;
    frames -= frames % static_cast<std::int64_t>(KernelWidth);
    const TVoiceBlock run = block.First(static_cast<std::size_t>(frames));

    fAtRegionEnd = room <= 0;
    if (fAtRegionEnd) {
        MixHeldFrame(ReadFrame(), gains, run);
    } else {
        const audio::TAbSampleClass& sample = fLayerData->Sample;
        const auto travel = static_cast<std::uint64_t>(fTravel);
        MixMovingHead({&sample.LeftBuffer()[fOrigin], &sample.RightBuffer()[fOrigin], travel, step, fReversed}, gains,
                      run);
        fTravel += frames * step;
    }
    return run.Frames;
}

void TLayerVoice::MixFrames(const TVoiceBlock& block, std::span<const int> pitchIndexes, int step,
                            const TVoiceGains& gains)
{
    for (std::size_t i = 0; i < block.Frames; ++i) {
        const TStereoFrame frame = ReadFrame();
        const float left = frame.Left * block.Envelope[i] * gains.Overall * gains.LevelLeft * gains.Normalise;
        const float right = frame.Right * block.Envelope[i] * gains.Overall * gains.LevelRight * gains.Normalise;
        block.Left[i] += left * gains.Mix.Mix1_1 + right * gains.Mix.Mix1_2;
        block.Right[i] += left * gains.Mix.Mix2_1 + right * gains.Mix.Mix2_2;

        // Tested before the step is taken, so a last step may pass the limit; ReadFrame bounds the
        // position for that case.
        fAtRegionEnd = fTravel >= fTravelLimit;
        // At a low pitch a falling envelope can take away more than the whole step.
        if (!fAtRegionEnd)
            fTravel += std::clamp<std::int64_t>(std::int64_t{step} + PitchStep(pitchIndexes[i]), 1, MaxHeadStep);
    }
}

/// The interpolated value under the head, whose last step may have carried it out of the sample.
TStereoFrame TLayerVoice::ReadFrame() const
{
    const audio::TAbSampleClass& sample = fLayerData->Sample;
    // The high bits are whole frames and the low ones the weight of the next frame: 5120 units are
    // 2 frames and a weight of 0.5.
    const std::int64_t distance = fTravel >> HeadFractionBits;
    // Going forwards, the bound of SampleFrames() - 2 leaves room for the neighbour at frame + 1.
    // In reverse the neighbour is the frame before, held at 0.
    const auto frame =
        static_cast<int>(fReversed ? std::max<std::int64_t>(fOrigin - distance, 0)
                                   : std::min<std::int64_t>(fOrigin + distance, sample.SampleFrames() - 2));
    const int next = fReversed ? std::max(frame - 1, 0) : frame + 1;
    const float weight = static_cast<float>(fTravel & (HeadUnitsPerFrame - 1)) / HeadUnitsPerFrame;
    const std::span<const float> left = sample.LeftBuffer();
    const std::span<const float> right = sample.RightBuffer();
    return {(1 - weight) * left[frame] + weight * left[next], (1 - weight) * right[frame] + weight * right[next]};
}

} // namespace kestu::engine
