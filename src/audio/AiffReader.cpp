/*
 * Reads the header of an AIFF file and decodes its sound into float channels. ReadAiffInfo checks
 * the form, takes the format from the COMM chunk and then lets LocateAiffFrames find the sound in
 * the SSND chunk. An empty DataPosition carries the news that there is nothing to decode.
 * DecodeAiff reads the header again from the same source, so it depends on no earlier call.
 */
#include "audio/AiffReader.h"

#include "audio/AudioFileInfo.h"
#include "audio/Chunks.h"

#include <algorithm>
#include <cmath>

namespace kestu::audio {
namespace {

/// Offsets in the COMM chunk.
enum TCommField : unsigned { cfChannels = 0, cfFrames = 2, cfBitDepth = 6, cfSampleRate = 8, cfEnd = 18 };
/// Offsets in the SSND chunk.
enum TSsndField : unsigned { sfOffset = 0, sfBlockSize = 4, sfSoundData = 8 };

/// An 80-bit float: a sign, 15 bits of exponent and a 64-bit mantissa with its leading 1 written out.
double ReadExtended(const TFieldReader& fields, unsigned offset)
{
    constexpr int SignBit = 0x8000;
    constexpr int ExponentBias = 16383;
    constexpr int FractionBits = 63;
    const int head = fields.U16(offset);
    const auto mantissa = static_cast<double>(fields.U64(offset + 2));
    // For 44100 the head is 0x400E (16398) and the mantissa is 44100 x 2^48. The exponent becomes
    // 16398 - 16383 - 63 = -48, which scales it back to 44100.
    const double magnitude = std::ldexp(mantissa, (head & ~SignBit) - ExponentBias - FractionBits);
    return (head & SignBit) != 0 ? -magnitude : magnitude;
}

// Needs Channels and Bitdepth to be set in `info`. A missing or short chunk leaves DataPosition
// empty and SampleFrames at 0 without touching the flags.
void LocateAiffFrames(IByteSource& source, std::uint32_t claimedFrames, TAiffInfo& info)
{
    const auto ssnd = FindChunk(source, TByteOrder::Big, "SSND");
    if (!ssnd || ssnd->Size < sfSoundData)
        return;
    const TFieldReader fields(source, TByteOrder::Big, ssnd->Position);
    // The frames are taken to start right after these fields, which holds only when both are 0.
    if (fields.U32(sfOffset) != 0 || fields.U32(sfBlockSize) != 0) {
        info.IsSupported = false;
        info.ErrorMessage = "Aiff file is using block-aligned sound data.";
        return;
    }
    // Bits are rounded up to whole bytes, so 12-bit stereo takes 4 bytes a frame. The lower bound
    // of 1 prevents a division by zero when the header names no channels or no depth.
    const int frameSize = std::max(info.Channels * ((info.Bitdepth + 7) / 8), 1);
    // The size check above keeps this subtraction from wrapping. A chunk of 608 bytes with 6-byte
    // frames holds 100.
    const std::uint32_t framesInChunk = (ssnd->Size - sfSoundData) / static_cast<std::uint32_t>(frameSize);
    info.DataPosition = ssnd->Position + sfSoundData;
    info.SampleFrames = FramesHeld(source, *info.DataPosition, frameSize, std::min(claimedFrames, framesInChunk));
}

// The header of a file with another depth can still be read; the exception comes only when it is
// decoded.
TValueCoding AiffCoding(int bitDepth)
{
    switch (bitDepth) {
    case 8: return TValueCoding::Aiff8;
    case 16: return TValueCoding::Aiff16;
    case 24: return TValueCoding::Aiff24;
    case 32: return TValueCoding::Aiff32;
    default: throw EAudioIOException(UnsupportedBitDepthMessage);
    }
}

} // namespace

TAiffInfo ReadAiffInfo(IByteSource& source)
{
    TAiffInfo info;
    if (!HasFormHeader(source, "FORM", "AIFF")) {
        info.ErrorMessage = "File appears to be corrupt or not a valid AIF format file.";
        return info;
    }
    const auto comm = FindChunk(source, TByteOrder::Big, "COMM");
    if (!comm)
        throw std::runtime_error("The COMM chunk could not be located.");
    if (comm->Size < cfEnd)
        throw std::runtime_error("Aiff Comm Chunk size is invalid.");

    const TFieldReader fields(source, TByteOrder::Big, comm->Position);
    info.IsValid = true;
    info.IsSupported = true;
    // Read as signed, so 0xFFFF becomes -1 and falls below the lower limit that AudioIO sets.
    info.Channels = static_cast<std::int16_t>(fields.U16(cfChannels));
    info.Bitdepth = static_cast<std::int16_t>(fields.U16(cfBitDepth));
    info.SampleRate = ReadExtended(fields, cfSampleRate);
    LocateAiffFrames(source, fields.U32(cfFrames), info);
    return info;
}

bool DecodeAiff(IByteSource& source, const TChannelBuffers& buffers)
{
    const TAiffInfo info = ReadAiffInfo(source);
    // Checked before the position, so a wrong channel count throws even when the file has no sound
    // data.
    if (info.Channels != buffers.Channels)
        throw EAudioIOException(buffers.Channels == 2 ? "Aiff file isn't stereo." : "Aiff file isn't mono.");
    if (!info.DataPosition)
        return false;
    return DecodeFrames(source, {*info.DataPosition, info.SampleFrames, AiffCoding(info.Bitdepth)}, buffers);
}

} // namespace kestu::audio
