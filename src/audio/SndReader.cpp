#include "audio/SndReader.h"

#include "audio/AudioFileInfo.h"
#include "audio/Chunks.h"

#include <algorithm>

namespace kestu::audio {
namespace {

constexpr unsigned SndStereoFlagOffset = 21;
constexpr unsigned SndLengthOffset = 30;
constexpr unsigned SndHeaderSize = 42;
/// The length field counts two frames more than are played.
constexpr std::uint32_t SndLengthSurplus = 2;

} // namespace

TSndInfo ReadSndInfo(IByteSource& source)
{
    const TFieldReader header(source, TByteOrder::Little);
    const std::uint32_t claimed = std::max(header.U32(SndLengthOffset), SndLengthSurplus) - SndLengthSurplus;

    TSndInfo info;
    info.Channels = header.U8(SndStereoFlagOffset) + 1;
    info.SampleFrames = FramesHeld(source, SndHeaderSize, info.Channels * info.BitDepth / 8, claimed);
    info.IsTruncated = static_cast<std::uint32_t>(info.SampleFrames) < claimed;
    return info;
}

bool DecodeSnd(IByteSource& source, const TChannelBuffers& buffers)
{
    const TSndInfo info = ReadSndInfo(source);
    if (info.Channels != buffers.Channels)
        throw EAudioIOException(buffers.Channels == 2 ? "Snd file isn't stereo." : "Snd file isn't mono.");
    // The length is the only sign that this is an SND file at all, so a wrong one is not forgiven.
    if (info.IsTruncated)
        throw EAudioIOException("SampleData size not reported correctly. Snd file is invalid.");
    return DecodeFrames(source, {SndHeaderSize, info.SampleFrames, TValueCoding::Snd16}, buffers);
}

} // namespace kestu::audio
