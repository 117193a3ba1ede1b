#pragma once

#include "audio/AudioFilePreviewPlayerVoice.h"
#include "shared/Guarded.h"

#include <array>
#include <span>
#include <string_view>

namespace kestu::audio {

/// The facts of the file that was auditioned last.
struct TPreviewSampleProperties {
    bool IsValid = false;
    int ChannelCount = 0;
    int SampleFrames = 0;
    int SampleRate = 0;
    int SourceBitDepth = 0;
};

/// Auditions up to four audio files at once. It needs no lock from its caller: every operation
/// may be called from any thread while the audio thread is in Process.
class TAudioFilePreviewPlayer {
public:
    /// Loads the file on the calling thread and plays it at once on the first free voice, if there
    /// is one. Throws what the readers throw.
    void Trigger(std::string_view fileName, int delay = 0);
    /// Fades all voices out over 15 ms.
    void Stop();
    void Kill();
    /// Adds the sounding voices into the block. Audio thread; neither allocates nor waits.
    void Process(std::span<float> left, std::span<float> right);

    int SampleRate() const { return fVoices.front().SampleRate(); }
    void SetSampleRate(int value);
    float Volume() const { return fVoices.front().Volume(); }
    void SetVolume(float value);
    TPreviewSampleProperties SampleInfo() const;

private:
    static constexpr int VoiceCount = 4;

    std::array<TAudioFilePreviewPlayerVoice, VoiceCount> fVoices;
    shared::TGuarded<TPreviewSampleProperties> fSampleInfo;
};

} // namespace kestu::audio
