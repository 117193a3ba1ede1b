/*
 * Reads a RIFF/WAVE header into a TWaveInfo and decodes the frames it describes. ReadWaveInfo
 * takes the fmt fields first, looks the encoding up in a table, and locates the data chunk only if
 * that encoding is supported. DecodeWave starts from the same info, checks the channel count,
 * picks a value coding and hands position, frame count and coding to DecodeFrames. An unsupported
 * encoding is reported in the info by the first and thrown as an exception by the second.
 */
#include "audio/WaveReader.h"

#include "audio/AudioFileInfo.h"
#include "audio/Chunks.h"

namespace kestu::audio {
namespace {

/// Offsets in the fmt chunk.
enum TFmtField : unsigned {
    ffFormat = 0,
    ffChannels = 2,
    ffSampleRate = 4,
    ffBlockAlign = 12,
    ffBitDepth = 14,
    ffValidBits = 18,
    ffSubFormat = 24,
};

struct TWaveEncoding {
    int Format;
    int SubFormat;
    const char* Description;
    /// Null for an encoding that is supported.
    const char* Refusal;
};

constexpr TWaveEncoding WaveEncodings[] = {
    {wfPcm, 0, "Wave PCM", nullptr},
    {wfFloat, 0, "Wave IEEE Float", nullptr},
    {wfALaw, 0, "Wave A-Law", "Wav file is using A-Law."},
    {wfMuLaw, 0, "Wave Mu-Law", "Wav file is using Mu-Law."},
    {wfOggVorbis, 0, "Wave Ogg Vorbis", "Wav file is using Ogg Vorbis compression."},
    {wfExtensible, wfPcm, "Wave Extensible : PCM", nullptr},
    {wfExtensible, wfFloat, "Wave Extensible : IEEE Float", nullptr},
    {wfExtensible, 0, "Wave Extensible : Unknown", "Wav file is of an unknow Wave Extensible type."},
};

void ReadFormatFields(const TFieldReader& fmt, TWaveInfo& info)
{
    info.Format = fmt.U16(ffFormat);
    info.Channels = fmt.U16(ffChannels);
    info.SampleRate = static_cast<std::int32_t>(fmt.U32(ffSampleRate));
    info.BlockAlign = fmt.U16(ffBlockAlign);
    info.Bitdepth = fmt.U16(ffBitDepth);
    if (info.Format != wfExtensible)
        return;
    const int subFormat = fmt.U16(ffSubFormat);
    // Any other subformat leaves SubFormat at 0, which selects the table's unknown row.
    if (subFormat == wfPcm || subFormat == wfFloat) {
        info.SubFormat = subFormat;
        info.ValidBitsPerSample = fmt.U16(ffValidBits);
    }
}

void DescribeEncoding(TWaveInfo& info)
{
    // Each pair of tags has one row at most. A format without a row, such as 2, matches nothing,
    // so IsSupported stays false and both strings stay empty.
    for (const TWaveEncoding& encoding : WaveEncodings) {
        if (encoding.Format != info.Format || encoding.SubFormat != info.SubFormat)
            continue;
        info.FormatString = encoding.Description;
        info.IsSupported = encoding.Refusal == nullptr;
        info.ErrorMessage = info.IsSupported ? "" : encoding.Refusal;
    }
}

void LocateWaveFrames(IByteSource& source, TWaveInfo& info)
{
    auto data = FindChunk(source, TByteOrder::Little, "data");
    if (!data)
        data = ScanForChunk(source, TByteOrder::Little, "data");
    if (!data)
        throw EAudioIOException("The data chunk could not be located.");
    // The zero test protects the division below. The second test would miss it when Channels is 0
    // or Bitdepth is under 8, as the product is then 0 too.
    if (info.BlockAlign == 0 || info.BlockAlign < info.Channels * (info.Bitdepth / 8))
        throw EAudioIOException("Block align is invalid. (BlockAlign = " + std::to_string(info.BlockAlign) + ")");

    info.DataPosition = data->Position;
    // Rounds down, so a partial frame at the end is not counted: 1003 bytes at a block align of 4
    // claim 250 frames.
    const std::uint32_t claimed = data->Size / static_cast<std::uint32_t>(info.BlockAlign);
    info.SampleFrames = FramesHeld(source, data->Position, info.BlockAlign, claimed);
}

TValueCoding WaveCoding(const TWaveInfo& info)
{
    if (!info.IsSupported)
        throw EAudioIOException("ERROR: Wavefile can not be loaded (error 760). Please contact support.");
    // SubFormat is nonzero only for wfExtensible, so either test alone identifies a float file.
    const bool isFloat = info.Format == wfFloat || info.SubFormat == wfFloat;
    if (isFloat && info.Bitdepth != 32)
        throw EAudioIOException(UnsupportedBitDepthMessage);
    switch (info.Bitdepth) {
    case 8: return TValueCoding::Wave8;
    case 16: return TValueCoding::Wave16;
    case 24: return TValueCoding::Wave24;
    case 32: return isFloat ? TValueCoding::Float32 : TValueCoding::Wave32;
    default: throw EAudioIOException(UnsupportedBitDepthMessage);
    }
}

} // namespace

TWaveInfo ReadWaveInfo(IByteSource& source)
{
    TWaveInfo info;
    if (!HasFormHeader(source, "RIFF", "WAVE")) {
        info.ErrorMessage = "File appears to be corrupt or not a wave format file.";
        return info;
    }
    const auto fmt = FindChunk(source, TByteOrder::Little, "fmt ");
    if (!fmt)
        throw EAudioIOException("The fmt chunk could not be located.");

    // Valid means that the form header and a fmt chunk were found, not that the encoding can be
    // decoded.
    info.IsValid = true;
    ReadFormatFields(TFieldReader(source, TByteOrder::Little, fmt->Position), info);
    DescribeEncoding(info);
    // An unsupported file can thus be described without a usable data chunk; its SampleFrames and
    // DataPosition stay 0.
    if (info.IsSupported)
        LocateWaveFrames(source, info);
    return info;
}

bool DecodeWave(IByteSource& source, const TChannelBuffers& buffers)
{
    const TWaveInfo info = ReadWaveInfo(source);
    if (info.Channels != buffers.Channels)
        throw EAudioIOException(buffers.Channels == 2 ? "Wavefile isn't stereo." : "Wavefile isn't mono.");
    return DecodeFrames(source, {info.DataPosition, info.SampleFrames, WaveCoding(info)}, buffers);
}

} // namespace kestu::audio
