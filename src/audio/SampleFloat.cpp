/*
 * Holds one sample as one or two float channels, along with the properties and raw channel
 * pointers that describe it. Loading reads the file's header details first, sizes the channels
 * through Init and then decodes into them, while saving passes the same channels to the audio
 * writer. The raw pointers are taken again whenever the channels are reserved, because they refer
 * to memory that the channels own.
 */
#include "audio/SampleFloat.h"

#include "audio/AudioIO.h"
#include "audio/ChannelMemory.h"
#include "audio/WaveWriter.h"

#include <new>

namespace kestu::audio {

bool TSampleFloat::ReserveChannelMemory(int channelCount, int sampleFrames)
{
    const auto pointAtChannels = [&] {
        fProperties.Ch1 = fCh1.data();
        // With one channel both pointers name the same memory, so a change in place through each
        // would be applied twice.
        fProperties.Ch2 = channelCount == 2 ? fCh2.data() : fCh1.data();
    };
    try {
        const bool isReserved = ReserveChannels(channelCount, sampleFrames, fCh1, fCh2);
        pointAtChannels();
        return isReserved;
    } catch (const std::bad_alloc&) {
        // A failed reservation may already have moved a channel, so the pointers are refreshed
        // before the exception goes on.
        pointAtChannels();
        throw;
    }
}

bool TSampleFloat::Init(int channels, int sampleFrames, int sampleRate, int sourceBitDepth)
{
    // The old sample goes first, so it is lost even when the reservation fails.
    Clear();
    if (!ReserveChannelMemory(channels, sampleFrames))
        return false;
    fProperties.IsValid = true;
    fProperties.ChannelCount = channels;
    fProperties.SampleFrames = sampleFrames;
    fProperties.SampleRate = sampleRate;
    fProperties.SourceBitDepth = sourceBitDepth;
    return true;
}

void TSampleFloat::Clear()
{
    ReleaseChannel(fCh1);
    ReleaseChannel(fCh2);
    fProperties = {};
}

bool TSampleFloat::LoadFromFile(std::string_view fileName)
{
    try {
        const TAudioFileInfo info = GetAudioFileInfo(fileName);
        if (info.IsValid && info.IsSupported &&
            Init(info.Channels, info.SampleFrames, info.SampleRate, info.BitDepth) &&
            (info.Channels == 1 ? LoadAudioFileMono(fileName, fCh1) : LoadAudioFileStereo(fileName, fCh1, fCh2)))
            return true;
    } catch (...) {
        // Init marks the sample valid before any frame is decoded, so a failure from there on must
        // clear it again.
        Clear();
        throw;
    }
    Clear();
    return false;
}

bool TSampleFloat::SaveToFile(std::string_view fileName) const
{
    // The output is 16 bits at the standard rate, whatever depth and rate the sample came with.
    return SaveAudioFile(fileName, {.Channels = fProperties.ChannelCount,
                                    .SourceSampleRate = fProperties.SampleRate,
                                    .SampleFrames = fProperties.SampleFrames,
                                    .Left = fCh1,
                                    .Right = fCh2,
                                    .DestBitDepth = 16,
                                    .DestSampleRate = StandardSampleRate});
}

} // namespace kestu::audio
