/*
 * Builds a complete WAV file in memory from float channels and then saves it. EncodeAudioFile
 * checks the description first, because the later steps index the channels and use the rates
 * without checks of their own. Equal rates go straight to EncodeWave; different ones pass through
 * EncodeConvertedWave, which resamples and then calls the same encoder. A bad description throws,
 * while a result that is too large or runs out of memory comes back as nothing.
 */
#include "audio/WaveWriter.h"

#include "audio/Resamplers.h"
#include "audio/WaveReader.h"
#include "platform/system/ByteStreams.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"

#include <cmath>
#include <new>

namespace kestu::audio {
namespace {

using namespace platform;

// Must equal what AppendWaveHeader appends: 12 bytes up to WAVE, 24 for the fmt chunk and 8 for
// the head of the data chunk.
constexpr std::uint32_t WrittenHeaderSize = 44;
constexpr std::uint32_t WrittenFmtSize = 16;
/// The RIFF size counts all but the id and the size itself.
constexpr std::uint32_t BytesBeforeRiffData = 8;
/// What a signed 32-bit size can say, and a 32-bit process hold in one block.
constexpr std::uint64_t MaxWrittenDataSize = INT32_MAX - WrittenHeaderSize;

void CheckSaveInfo(const TAudioFileSaveInfo& info)
{
    // A channel may be longer than SampleFrames; the surplus is not written.
    const auto holdsFrames = [&info](std::span<const float> channel) {
        return std::ssize(channel) >= info.SampleFrames;
    };
    const struct {
        bool Holds;
        const char* Message;
    } requirements[] = {
        {info.SourceDataType == FloatSourceData, "Source data type is not float."},
        {info.SourceSampleRate > 0, "Source samplerate is 0."},
        {info.DestSampleRate > 0, "Destination samplerate is 0."},
        {info.Channels == 1 || info.Channels == 2, "Channel count not supported."},
        {info.DestFormat == WaveDestFormat, "Destination format not supported."},
        {info.DestBitDepth == 8 || info.DestBitDepth == 16 || info.DestBitDepth == 32, "Bitdepth not supported."},
        {info.SampleFrames > 0, "SampleFrames is zero."},
        {holdsFrames(info.Left) && (info.Channels == 1 || holdsFrames(info.Right)), "Source data is too short."},
    };
    // When several requirements fail, the first in the table decides the message, so a frame count
    // of zero is reported before short source data.
    for (const auto& requirement : requirements) {
        if (!requirement.Holds)
            throw EAudioIOException(requirement.Message);
    }
}

// NaN needs its own case, since clamping does not remove it and converting it to an integer is
// undefined. Infinities clamp to -1 or 1.
double WithinFullScale(float value)
{
    return std::isnan(value) ? -1.0 : std::clamp(static_cast<double>(value), -1.0, 1.0);
}

// The 8-bit form is unsigned around 128, so -1, 0 and 1 become 1, 128 and 255. The 16-bit form
// rounds down, so 0.5 becomes 16382 and -0.5 becomes -16383. A 32-bit value is written as it is,
// even beyond full scale.
void AppendCodedValue(TBytes& file, int bitDepth, float value)
{
    constexpr double Centre8 = 128;
    constexpr double FullScale8 = 127;
    constexpr double FullScale16 = 32765;
    if (bitDepth == 8)
        file.push_back(static_cast<std::uint8_t>(Round(Centre8 + WithinFullScale(value) * FullScale8)));
    else if (bitDepth == 16)
        AppendNumber<std::int16_t>(file, static_cast<std::int16_t>(std::floor(WithinFullScale(value) * FullScale16)));
    else
        AppendNumber<float>(file, value);
}

std::uint32_t WrittenBlockAlign(const TAudioFileSaveInfo& info)
{
    return static_cast<std::uint32_t>(info.DestBitDepth / 8 * info.Channels);
}

void AppendWaveHeader(TBytes& file, const TAudioFileSaveInfo& info, std::uint32_t dataSize)
{
    const auto rate = static_cast<std::uint32_t>(info.DestSampleRate);
    AppendChars(file, "RIFF");
    // For 100 mono 16-bit frames, dataSize is 200 and this field 236.
    AppendNumber<std::uint32_t>(file, WrittenHeaderSize - BytesBeforeRiffData + dataSize);
    AppendChars(file, "WAVEfmt ");
    AppendNumber<std::uint32_t>(file, WrittenFmtSize);
    AppendNumber<std::uint16_t>(file, info.DestBitDepth == 32 ? wfFloat : wfPcm);
    AppendNumber<std::uint16_t>(file, static_cast<std::uint16_t>(info.Channels));
    AppendNumber<std::uint32_t>(file, rate);
    AppendNumber<std::uint32_t>(file, rate * WrittenBlockAlign(info));
    AppendNumber<std::uint16_t>(file, static_cast<std::uint16_t>(WrittenBlockAlign(info)));
    AppendNumber<std::uint16_t>(file, static_cast<std::uint16_t>(info.DestBitDepth));
    AppendChars(file, "data");
    AppendNumber<std::uint32_t>(file, dataSize);
}

/// The frames of `info` are at the file's rate already.
std::optional<TBytes> EncodeWave(const TAudioFileSaveInfo& info)
{
    const auto frames = static_cast<std::size_t>(info.SampleFrames);
    // The product is taken in 64 bits and compared before it is narrowed: INT32_MAX stereo float
    // frames need over 17 billion bytes, which would wrap in 32 bits.
    const std::uint64_t dataSize = std::uint64_t{frames} * WrittenBlockAlign(info);
    if (dataSize > MaxWrittenDataSize)
        return std::nullopt;

    TBytes file;
    file.reserve(static_cast<std::size_t>(WrittenHeaderSize + dataSize));
    AppendWaveHeader(file, info, static_cast<std::uint32_t>(dataSize));
    for (std::size_t i = 0; i < frames; ++i) {
        AppendCodedValue(file, info.DestBitDepth, info.Left[i]);
        if (info.Channels == 2)
            AppendCodedValue(file, info.DestBitDepth, info.Right[i]);
    }
    return file;
}

// Takes its own copy of the description, so that the spans and the frame count can be redirected
// to the converted channels.
std::optional<TBytes> EncodeConvertedWave(TAudioFileSaveInfo info)
{
    const auto frames = ConvertedFrameCount(info.SampleFrames, info.SourceSampleRate, info.DestSampleRate);
    if (!frames)
        return std::nullopt;
    const auto convert = [&](std::span<const float> channel) {
        std::vector<float> converted(static_cast<std::size_t>(*frames));
        Tr8bResampler::Resample(channel.first(static_cast<std::size_t>(info.SampleFrames)), converted);
        return converted;
    };
    // Both vectors must live until EncodeWave returns, as info only views them. For mono, right
    // stays empty and is not read.
    const std::vector<float> left = convert(info.Left);
    const std::vector<float> right = info.Channels == 2 ? convert(info.Right) : std::vector<float>();
    info.Left = left;
    info.Right = right;
    info.SampleFrames = *frames;
    return EncodeWave(info);
}

} // namespace

std::optional<TBytes> EncodeAudioFile(const TAudioFileSaveInfo& info)
{
    CheckSaveInfo(info);
    // Covers the conversion buffers as well as the file's bytes.
    try {
        return info.SourceSampleRate == info.DestSampleRate ? EncodeWave(info) : EncodeConvertedWave(info);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool SaveAudioFile(std::string_view fileName, const TAudioFileSaveInfo& info)
{
    // Encoding finishes before SaveFile is called, so a refused or oversized description does not
    // touch an existing file.
    const auto file = EncodeAudioFile(info);
    if (!file)
        return false;
    try {
        // The file error is translated so that callers meet the same exception type as for a bad
        // description.
        SaveFile(fileName, *file);
    } catch (const EFileError&) {
        throw EAudioIOException("Error writing data to file.");
    }
    return true;
}

} // namespace kestu::audio
