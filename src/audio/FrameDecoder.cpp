#include "audio/FrameDecoder.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kestu::audio {
namespace {

/// Small enough for a block to stay in the processor's cache between reading and converting.
constexpr std::size_t DecodeBlockFrames = 8192;

static_assert(std::endian::native == std::endian::little, "little-endian values are copied as they are");

template <typename TValue>
TValue CopiedFrom(const std::uint8_t* bytes)
{
    TValue value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

float From24Bits(std::uint8_t high, std::uint8_t middle, std::uint8_t low)
{
    const int value = static_cast<std::int8_t>(high) * 0x10000 + (middle << 8 | low);
    // Both ends of the range reach full scale.
    return static_cast<float>(value) / static_cast<float>(0x800000 - int{value > 0});
}

constexpr float Scale8 = 1.0f / 128;
constexpr float Scale16 = 1.0f / 32768;
constexpr float CentredScale16 = static_cast<float>(1 / 32767.5);
constexpr float Scale32 = 1.0f / 2147483648.0f;

float FromWave8(const std::uint8_t* b)
{
    return static_cast<float>(b[0]) * Scale8 - 1;
}
float FromWave16(const std::uint8_t* b)
{
    return static_cast<float>(CopiedFrom<std::int16_t>(b)) * Scale16;
}
float FromWave24(const std::uint8_t* b)
{
    return From24Bits(b[2], b[1], b[0]);
}
float FromWave32(const std::uint8_t* b)
{
    return static_cast<float>(CopiedFrom<std::int32_t>(b)) * Scale32;
}
float FromFloat32(const std::uint8_t* b)
{
    return FiniteOrZero(CopiedFrom<float>(b));
}
float FromAiff8(const std::uint8_t* b)
{
    return static_cast<float>(static_cast<std::int8_t>(b[0])) * Scale8;
}
float FromAiff16(const std::uint8_t* b)
{
    return static_cast<float>(static_cast<std::int16_t>(b[0] << 8 | b[1])) * CentredScale16;
}
float FromAiff24(const std::uint8_t* b)
{
    return From24Bits(b[0], b[1], b[2]);
}
float FromAiff32(const std::uint8_t* b)
{
    return static_cast<float>(static_cast<std::int8_t>(b[0]) * 0x1000000 + (b[1] << 16 | b[2] << 8 | b[3])) * Scale32;
}
float FromSnd16(const std::uint8_t* b)
{
    return static_cast<float>(CopiedFrom<std::int16_t>(b)) * CentredScale16;
}

/// The size and the conversion are template arguments so that each loop compiles to straight code.
template <std::size_t ValueSize, float (*Convert)(const std::uint8_t*)>
bool DecodeAs(IByteSource& source, const TSoundData& data, const TChannelBuffers& buffers)
{
    const bool isStereo = buffers.Channels == 2;
    const std::size_t frameSize = isStereo ? 2 * ValueSize : ValueSize;
    const std::size_t frames = std::min(
        {static_cast<std::size_t>(data.Frames), buffers.Left.size(), (isStereo ? buffers.Right : buffers.Left).size()});

    for (std::size_t done = 0; done < frames; done += DecodeBlockFrames) {
        const std::size_t count = std::min(DecodeBlockFrames, frames - done);
        const auto block = source.View(data.Position + std::uint64_t{done} * frameSize, count * frameSize);
        if (block.size() < count * frameSize)
            return false;
        const std::uint8_t* bytes = block.data();
        float* left = buffers.Left.data() + done;
        if (isStereo) {
            float* right = buffers.Right.data() + done;
            for (std::size_t i = 0; i < count; ++i) {
                left[i] = Convert(bytes + 2 * i * ValueSize);
                right[i] = Convert(bytes + (2 * i + 1) * ValueSize);
            }
        } else {
            for (std::size_t i = 0; i < count; ++i)
                left[i] = Convert(bytes + i * ValueSize);
        }
    }
    return true;
}

} // namespace

int FramesHeld(const IByteSource& source, std::uint64_t position, int frameSize, std::uint64_t claimed)
{
    const std::uint64_t held = source.BytesFrom(position) / static_cast<std::uint64_t>(std::max(frameSize, 1));
    return static_cast<int>(std::min<std::uint64_t>({claimed, held, std::numeric_limits<int>::max()}));
}

bool DecodeFrames(IByteSource& source, const TSoundData& data, const TChannelBuffers& buffers)
{
    switch (data.Coding) {
    case TValueCoding::Wave8: return DecodeAs<1, FromWave8>(source, data, buffers);
    case TValueCoding::Wave16: return DecodeAs<2, FromWave16>(source, data, buffers);
    case TValueCoding::Wave24: return DecodeAs<3, FromWave24>(source, data, buffers);
    case TValueCoding::Wave32: return DecodeAs<4, FromWave32>(source, data, buffers);
    case TValueCoding::Float32: return DecodeAs<4, FromFloat32>(source, data, buffers);
    case TValueCoding::Aiff8: return DecodeAs<1, FromAiff8>(source, data, buffers);
    case TValueCoding::Aiff16: return DecodeAs<2, FromAiff16>(source, data, buffers);
    case TValueCoding::Aiff24: return DecodeAs<3, FromAiff24>(source, data, buffers);
    case TValueCoding::Aiff32: return DecodeAs<4, FromAiff32>(source, data, buffers);
    case TValueCoding::Snd16: return DecodeAs<2, FromSnd16>(source, data, buffers);
    }
    return false;
}

} // namespace kestu::audio
