#pragma once

#include "audio/ByteSource.h"

#include <bit>
#include <cstdint>
#include <span>

namespace kestu::audio {

/// How a file stores one value and how it is scaled to -1..1.
enum class TValueCoding { Wave8, Wave16, Wave24, Wave32, Float32, Aiff8, Aiff16, Aiff24, Aiff32, Snd16 };

/// A run of interleaved frames in a file.
struct TSoundData {
    std::uint64_t Position = 0;
    int Frames = 0;
    TValueCoding Coding = TValueCoding::Wave16;
};

/// Where decoded frames go: Left alone for one channel, Left and Right for two.
struct TChannelBuffers {
    int Channels = 0;
    std::span<float> Left{};
    std::span<float> Right{};
};

inline constexpr char UnsupportedBitDepthMessage[] = "ERROR: Bitdepth not supported.";

/// One infinity or NaN would poison the peak, the filters and the host's mix.
inline float FiniteOrZero(float value)
{
    constexpr std::uint32_t ExponentMask = 0x7F800000;
    return (std::bit_cast<std::uint32_t>(value) & ExponentMask) == ExponentMask ? 0.0f : value;
}

/// The claimed number of frames, limited to those that fit between `position` and the end of the file.
int FramesHeld(const IByteSource& source, std::uint64_t position, int frameSize, std::uint64_t claimed);

/// Decodes as many frames as both the data and the buffers hold, and makes the buffers' frames beyond them silent.
/// False when the file gives fewer bytes than its size promised.
bool DecodeFrames(IByteSource& source, const TSoundData& data, const TChannelBuffers& buffers);

} // namespace kestu::audio
