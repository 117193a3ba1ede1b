/*
 * Loads a file on one thread and mixes it into blocks on the audio thread, with fState deciding
 * who owns the data. Trigger claims an idle voice, Prepare fills it, and storing Playing hands it
 * over. Process claims it for one block at a time and gives it back, or lets it go idle at the
 * end. Any new code that touches the sample, gate or read head must hold the Loading or Rendering
 * state.
 */
#include "audio/AudioFilePreviewPlayerVoice.h"

#include "audio/FrameDecoder.h"
#include "platform/system/Numbers.h"

#include <algorithm>

namespace kestu::audio {
namespace {

constexpr std::uint32_t PreviewStepsPerFrame = 1024;
/// Keeps the read head within 31 bits.
constexpr int MaxPreviewFrames = 2097151;
constexpr double PreviewReleaseSeconds = 0.015;

} // namespace

bool TAudioFilePreviewPlayerVoice::Trigger(std::string_view fileName)
{
    // Only one of several competing threads can win this exchange, and Process passes over a voice
    // that is loading.
    if (!Move(TState::Idle, TState::Loading))
        return false;
    // Cleared only after the claim, so that a refused trigger does not cancel the fade of the file
    // still playing.
    fIsStopping = false;
    try {
        // The state is stored after Prepare has finished, since from then on the audio thread may
        // use everything it wrote.
        fState = Prepare(fileName) ? TState::Playing : TState::Idle;
    } catch (...) {
        fState = TState::Idle;
        throw;
    }
    return true;
}

bool TAudioFilePreviewPlayerVoice::Prepare(std::string_view fileName)
{
    const TSampleProperties& sample = fSample.Properties();
    if (!fSample.LoadFromFile(fileName) || sample.SampleFrames <= 2)
        return false;

    const double hostRate = std::max(SampleRate(), 1);
    // A 22050 Hz file on a 44100 Hz host gives 512, half a frame for each output frame.
    const int step = platform::Round(sample.SampleRate / hostRate * PreviewStepsPerFrame);
    // A step of 0, from a file of a few hertz, would hold the voice for ever.
    fReadStepSize = static_cast<std::uint32_t>(std::max(step, 1));
    fReadPos = 0;
    // Interpolation also reads the frame after the current one. With 1000 frames the head stays
    // below 998 x 1024, so the highest frames read are 997 and 998.
    fReadEnd = static_cast<std::uint32_t>(std::min(sample.SampleFrames - 2, MaxPreviewFrames)) * PreviewStepsPerFrame;
    fGate.SetAttackSamples(0);
    fGate.SetReleaseSamples(platform::Round(hostRate * PreviewReleaseSeconds));
    fGate.Kill();
    fGate.Trigger(1.0f);
    return true;
}

void TAudioFilePreviewPlayerVoice::Kill()
{
    TState state = fState;
    // A failed exchange reloads `state`, so the loop decides anew. A voice that is idle or loading
    // is left alone.
    while (state == TState::Playing || state == TState::Rendering) {
        // A voice that is being rendered must not be reloaded before its block has ended.
        if (fState.compare_exchange_weak(state, state == TState::Playing ? TState::Idle : TState::KilledWhileRendering))
            return;
    }
}

bool TAudioFilePreviewPlayerVoice::Active() const
{
    const TState state = fState;
    return state == TState::Playing || state == TState::Rendering;
}

void TAudioFilePreviewPlayerVoice::Process(std::span<float> left, std::span<float> right)
{
    // The exchange can still fail after Active, when Kill comes in between.
    if (!Active() || !Move(TState::Playing, TState::Rendering))
        return;
    if (fIsStopping)
        fGate.Release();
    const bool playsOn = Render(left, right);
    // Going back to Playing fails if Kill changed the state during the block; the voice then goes
    // idle here, after its last use of the sample.
    if (!playsOn || !Move(TState::Rendering, TState::Playing))
        fState = TState::Idle;
}

bool TAudioFilePreviewPlayerVoice::Render(std::span<float> left, std::span<float> right)
{
    const TSampleProperties& sample = fSample.Properties();
    const float volume = fVolume;
    const std::size_t frames = std::min(left.size(), right.size());
    bool hasEnded = false;
    for (std::size_t i = 0; i < frames; ++i) {
        const float gain = fGate.Step();
        const std::uint32_t n = fReadPos / PreviewStepsPerFrame;
        // Position 1536 is frame 1 with a fraction of 0.5, the mean of frames 1 and 2.
        const float f = static_cast<float>(fReadPos % PreviewStepsPerFrame) / PreviewStepsPerFrame;
        // A float file may hold values so large that the sum of two overflows.
        left[i] = FiniteOrZero(left[i] + ((1 - f) * sample.Ch1[n] + f * sample.Ch1[n + 1]) * volume * gain);
        right[i] = FiniteOrZero(right[i] + ((1 - f) * sample.Ch2[n] + f * sample.Ch2[n + 1]) * volume * gain);
        // At the end the head stays where it is for the rest of the block, so no read passes the
        // sample's end.
        if (fReadPos + fReadStepSize < fReadEnd)
            fReadPos += fReadStepSize;
        else
            hasEnded = true;
    }
    return !hasEnded && fGate.Stage() != gsOff;
}

} // namespace kestu::audio
