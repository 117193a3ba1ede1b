#pragma once

#include "audio/AudioFileInfo.h"
#include "audio/SampleFloat.h"
#include "audio/SimpleGate.h"
#include "shared/Relaxed.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>

namespace kestu::audio {

/// Plays one audio file once from memory.
///
/// The sample, the gate and the read head belong to whichever thread moved the voice into its
/// loading or its rendering state, so neither thread ever waits for the other.
class TAudioFilePreviewPlayerVoice {
public:
    /// Loads the file on the calling thread and starts it if it has more than two frames. False
    /// when the voice is still busy with another file. Throws what the readers throw.
    bool Trigger(std::string_view fileName);
    /// Fades out over 15 ms. Any thread.
    void Stop() { fIsStopping = true; }
    /// Falls silent from the next block on. Any thread.
    void Kill();
    /// Adds the voice into the block. Audio thread; does not allocate.
    void Process(std::span<float> left, std::span<float> right);

    bool Active() const;
    /// The host's rate; it applies from the next trigger on.
    int SampleRate() const { return fSampleRate; }
    void SetSampleRate(int value) { fSampleRate = value; }
    float Volume() const { return fVolume; }
    void SetVolume(float value) { fVolume = value; }

private:
    enum class TState { Idle, Loading, Playing, Rendering, KilledWhileRendering };

    bool Move(TState from, TState to) { return fState.compare_exchange_strong(from, to); }
    bool Prepare(std::string_view fileName);
    bool Render(std::span<float> left, std::span<float> right);

    std::atomic<TState> fState{TState::Idle};
    shared::TRelaxed<bool> fIsStopping{false};
    shared::TRelaxed<int> fSampleRate{StandardSampleRate};
    shared::TRelaxed<float> fVolume{1.0f};

    TSampleFloat fSample;
    TSimpleGate fGate;
    // Frames with ten fraction bits.
    std::uint32_t fReadPos = 0;
    std::uint32_t fReadEnd = 0;
    std::uint32_t fReadStepSize = 0;
};

} // namespace kestu::audio
