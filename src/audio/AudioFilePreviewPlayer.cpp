/*
 * Shares auditions among a fixed set of voices and remembers the facts of the last file. Trigger
 * reads the header first and offers the file to a voice only if it is usable. The other calls go
 * to all voices, and each voice settles for itself whether it is sounding.
 */
#include "audio/AudioFilePreviewPlayer.h"

#include "audio/AudioIO.h"

namespace kestu::audio {

void TAudioFilePreviewPlayer::Trigger(std::string_view fileName, int /*delay*/)
{
    // Reset first, so that a refused file or an exception does not leave the previous file's facts
    // in place.
    fSampleInfo = TPreviewSampleProperties{};
    const TAudioFileInfo info = GetAudioFileInfo(fileName);
    if (!info.IsValid || !info.IsSupported)
        return;
    fSampleInfo = TPreviewSampleProperties{true, info.Channels, info.SampleFrames, info.SampleRate, info.BitDepth};
    for (auto& voice : fVoices) {
        // True means that the voice took the file, even if it proved too short to play. When all
        // voices are busy nothing sounds, yet fSampleInfo already describes the new file.
        if (voice.Trigger(fileName))
            return;
    }
}

void TAudioFilePreviewPlayer::Stop()
{
    for (auto& voice : fVoices)
        voice.Stop();
}

void TAudioFilePreviewPlayer::Kill()
{
    for (auto& voice : fVoices)
        voice.Kill();
}

void TAudioFilePreviewPlayer::Process(std::span<float> left, std::span<float> right)
{
    for (auto& voice : fVoices)
        voice.Process(left, right);
}

void TAudioFilePreviewPlayer::SetSampleRate(int value)
{
    for (auto& voice : fVoices)
        voice.SetSampleRate(value);
}

void TAudioFilePreviewPlayer::SetVolume(float value)
{
    for (auto& voice : fVoices)
        voice.SetVolume(value);
}

TPreviewSampleProperties TAudioFilePreviewPlayer::SampleInfo() const
{
    return fSampleInfo.Get();
}

} // namespace kestu::audio
