/*
 * Answers what an audio file holds and decodes it, leaving the formats themselves to the WAV, AIFF
 * and SND readers. The extension selects a format, and the format selects the reader in both
 * ReadAudioHeader and DecodeAudio. On the header path the reader's own result is turned into a
 * TAudioFileInfo and then held against common limits. The decoding path does not apply those
 * limits, so a caller who wants them asks GetAudioFileInfo first. The overloads that take a name
 * open the file and pass it on to those that take a source.
 */
#include "audio/AudioIO.h"

#include "audio/AiffReader.h"
#include "audio/SndReader.h"
#include "audio/WaveReader.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"

#include <new>

namespace kestu::audio {
namespace {

constexpr int MaxFileChannels = 2;
constexpr int MaxFileSampleRate = 192000;
// An upper limit for the header only; whether a given depth can be decoded is up to the reader.
constexpr int MaxFileBitDepth = 64;

// Another extension for a known format needs only a row here. A new format also needs a case in
// ReadAudioHeader and in DecodeAudio.
constexpr struct {
    std::string_view Extension;
    TAudioFileFormat Format;
} AudioExtensions[] = {{".wav", afWave}, {".aif", afAiff}, {".aiff", afAiff}, {".snd", afSnd}};

TAudioFileInfo ToFileInfo(const TWaveInfo& wave)
{
    return {.IsValid = wave.IsValid,
            .IsSupported = wave.IsSupported,
            .SampleRate = wave.SampleRate,
            .Channels = wave.Channels,
            .SampleFrames = wave.SampleFrames,
            .BitDepth = wave.Bitdepth,
            .FileFormat = afWave,
            .FileFormatEx = wave.FormatString,
            .ErrorMessage = wave.ErrorMessage};
}

// AIFF stores its rate as a floating-point number, so it is rounded here: 44099.6 becomes 44100,
// while 0.3 becomes 0 and is later refused by the limits.
TAudioFileInfo ToFileInfo(const TAiffInfo& aiff)
{
    return {.IsValid = aiff.IsValid,
            .IsSupported = aiff.IsSupported,
            .SampleRate = platform::Round(aiff.SampleRate),
            .Channels = aiff.Channels,
            .SampleFrames = aiff.SampleFrames,
            .BitDepth = aiff.Bitdepth,
            .FileFormat = afAiff,
            .ErrorMessage = aiff.ErrorMessage};
}

// Reached only when ReadSndInfo has returned without throwing, hence both flags are set.
TAudioFileInfo ToFileInfo(const TSndInfo& snd)
{
    return {.IsValid = true,
            .IsSupported = true,
            .SampleRate = snd.SampleRate,
            .Channels = snd.Channels,
            .SampleFrames = snd.SampleFrames,
            .BitDepth = snd.BitDepth,
            .FileFormat = afSnd};
}

TAudioFileInfo ReadAudioHeader(IByteSource& source, TAudioFileFormat format)
{
    try {
        switch (format) {
        case afWave: return ToFileInfo(ReadWaveInfo(source));
        case afAiff: return ToFileInfo(ReadAiffInfo(source));
        case afSnd: return ToFileInfo(ReadSndInfo(source));
        // An unknown format gives an invalid answer without any message.
        default: return {};
        }
    } catch (const EAudioIOException& error) {
        // Only EAudioIOException becomes an answer, with both flags false. Other exceptions, such
        // as the one for a missing COMM chunk, go on to the caller.
        return {.FileFormat = format, .ErrorMessage = error.what()};
    }
}

/// Of several limits that a file breaks, the last one is reported.
void ApplyFileLimits(TAudioFileInfo& info)
{
    // Clears IsValid alone; IsSupported keeps what the reader said.
    const auto refuse = [&info](std::string message) {
        info.IsValid = false;
        info.ErrorMessage = std::move(message);
    };
    // Both ends of the range from 1 to `limit` are allowed. The message opens a bracket that is
    // closed here, so 6 channels end in "(Channels = 6)".
    const auto require = [&refuse](int value, int limit, const char* message) {
        if (value < 1 || value > limit)
            refuse(message + std::to_string(value) + ")");
    };
    require(info.Channels, MaxFileChannels, "Sample contains an unsupported number of channels. (Channels = ");
    require(info.SampleRate, MaxFileSampleRate, "Samplerate is unsupported. (SampleRate = ");
    require(info.BitDepth, MaxFileBitDepth, "Bitdepth is unsupported. (Bitdepth = ");
    if (info.SampleFrames <= 0)
        refuse("Audio file has 0 sampleframes.");
}

bool DecodeAudio(IByteSource& source, TAudioFileFormat format, const TChannelBuffers& buffers)
{
    switch (format) {
    case afWave: return DecodeWave(source, buffers);
    case afAiff: return DecodeAiff(source, buffers);
    case afSnd: return DecodeSnd(source, buffers);
    default: return false;
    }
}

} // namespace

TAudioFileFormat AudioFileFormatOf(std::string_view fileName)
{
    for (const auto& known : AudioExtensions) {
        if (platform::HasExtension(fileName, known.Extension))
            return known.Format;
    }
    return afUnknown;
}

bool IsSupportedAudioExtension(std::string_view fileName)
{
    return AudioFileFormatOf(fileName) != afUnknown;
}

TAudioFileInfo GetAudioFileInfo(IByteSource& source, TAudioFileFormat format)
{
    TAudioFileInfo info = ReadAudioHeader(source, format);
    // A header that was already refused keeps the reader's message. A block-aligned AIFF file, for
    // instance, has 0 frames here and would otherwise be reported as empty.
    if (info.IsValid && info.IsSupported)
        ApplyFileLimits(info);
    return info;
}

TAudioFileInfo GetAudioFileInfo(std::string_view fileName)
{
    TFileByteSource file(fileName);
    return GetAudioFileInfo(file, AudioFileFormatOf(fileName));
}

bool CheckAudioFileHeader(std::string_view fileName, std::string& error)
{
    try {
        const TAudioFileInfo info = GetAudioFileInfo(fileName);
        // Assigned on success too, so that no text from an earlier call remains.
        error = info.ErrorMessage;
        return info.IsValid && info.IsSupported;
    } catch (const std::exception& exception) {
        // This also turns the AIFF reader's exceptions into text, as in "Exception Error The COMM
        // chunk could not be located."
        error = std::string("Exception Error ") + exception.what();
        return false;
    }
}

bool ValidateAudioFile(std::string_view fileName, std::string& error, bool extensionOnly)
{
    // Asked first because a file that cannot be opened reads as empty, and its header would then
    // be blamed instead.
    if (!platform::FileExists(fileName)) {
        error = "File could not be located";
        return false;
    }
    error.clear();
    // The order matters: the file is opened only if its extension is known and the caller wants
    // more than the extension.
    return IsSupportedAudioExtension(fileName) && (extensionOnly || CheckAudioFileHeader(fileName, error));
}

bool IsValidAudioFile(std::string_view fileName, bool extensionOnly)
{
    std::string error;
    return ValidateAudioFile(fileName, error, extensionOnly);
}

bool LoadAudioFileMono(IByteSource& source, TAudioFileFormat format, std::span<float> buffer)
{
    // The count of 1 makes the reader check the file against it; the right channel is not given.
    return DecodeAudio(source, format, {1, buffer});
}

bool LoadAudioFileStereo(IByteSource& source, TAudioFileFormat format, std::span<float> left, std::span<float> right)
{
    return DecodeAudio(source, format, {2, left, right});
}

bool LoadAudioFileMono(std::string_view fileName, std::span<float> buffer)
{
    TFileByteSource file(fileName);
    return LoadAudioFileMono(file, AudioFileFormatOf(fileName), buffer);
}

bool LoadAudioFileStereo(std::string_view fileName, std::span<float> left, std::span<float> right)
{
    TFileByteSource file(fileName);
    return LoadAudioFileStereo(file, AudioFileFormatOf(fileName), left, right);
}

} // namespace kestu::audio
