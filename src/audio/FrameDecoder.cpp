#include "audio/FrameDecoder.h"

#include <algorithm>
#include <array>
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

// Unpacking: the stored bytes of one value as an integer.

std::int32_t Unsigned8(const std::uint8_t* b)
{
    return b[0] - 128;
}

std::int32_t Little24(const std::uint8_t* b)
{
    return CopiedFrom<std::int8_t>(b + 2) * 0x10000 + CopiedFrom<std::uint16_t>(b);
}

template <typename TValue>
std::int32_t LittleEndian(const std::uint8_t* b)
{
    return CopiedFrom<TValue>(b);
}

template <int Size>
std::int32_t BigEndian(const std::uint8_t* b)
{
    std::int32_t value = LittleEndian<std::int8_t>(b);
    for (int i = 1; i < Size; ++i)
        value = value * 0x100 + b[i];
    return value;
}

// Scaling: that integer as a float in -1..1.

template <int Bits>
float Scaled(std::int32_t value)
{
    return static_cast<float>(value) / static_cast<float>(1u << (Bits - 1));
}

float Centred16(std::int32_t value)
{
    return static_cast<float>(value) * static_cast<float>(1 / 32767.5);
}

/// Both ends of the range reach full scale. For every positive value the sum equals, bit for bit, a division by
/// 2^23 - 1, which would be several times slower.
float FullScale24(std::int32_t value)
{
    return Scaled<24>(value) + static_cast<float>(std::max(value, 0)) * 0x1p-46f;
}

float FloatFromBits(std::int32_t bits)
{
    return FiniteOrZero(std::bit_cast<float>(bits));
}

/// All that differs between codings is a template argument, so that the loops compile to straight code.
template <std::size_t ValueSize, auto Unpack, auto Scale>
struct TDecoder {
    /// Converts the values that lie `Stride` bytes apart.
    template <std::size_t Stride>
    static void ConvertChannel(const std::uint8_t* bytes, float* out, std::size_t count)
    {
        // Batches of a fixed size are scaled several values at a time.
        constexpr std::size_t Batch = 64;
        for (; count >= Batch; count -= Batch, out += Batch) {
            std::array<std::int32_t, Batch> values;
#pragma GCC unroll 4
            for (std::size_t i = 0; i < Batch; ++i, bytes += Stride)
                values[i] = Unpack(bytes);
            for (std::size_t i = 0; i < Batch; ++i)
                out[i] = Scale(values[i]);
        }
        for (std::size_t i = 0; i < count; ++i)
            out[i] = Scale(Unpack(bytes + i * Stride));
    }

    static bool Decode(IByteSource& source, const TSoundData& data, const TChannelBuffers& buffers)
    {
        const bool isStereo = buffers.Channels == 2;
        const std::size_t frameSize = isStereo ? 2 * ValueSize : ValueSize;
        const std::size_t frames = std::min({static_cast<std::size_t>(data.Frames), buffers.Left.size(),
                                             (isStereo ? buffers.Right : buffers.Left).size()});
        // Buffers may come with the values of an earlier read in them.
        const auto silenceRest = [frames](std::span<float> channel) {
            if (channel.size() > frames)
                std::fill(channel.begin() + static_cast<std::ptrdiff_t>(frames), channel.end(), 0.0f);
        };
        silenceRest(buffers.Left);
        if (isStereo)
            silenceRest(buffers.Right);

        for (std::size_t done = 0; done < frames; done += DecodeBlockFrames) {
            const std::size_t count = std::min(DecodeBlockFrames, frames - done);
            const auto block = source.View(data.Position + std::uint64_t{done} * frameSize, count * frameSize);
            if (block.size() < count * frameSize)
                return false;
            if (isStereo) {
                ConvertChannel<2 * ValueSize>(block.data(), &buffers.Left[done], count);
                ConvertChannel<2 * ValueSize>(block.data() + ValueSize, &buffers.Right[done], count);
            } else {
                ConvertChannel<ValueSize>(block.data(), &buffers.Left[done], count);
            }
        }
        return true;
    }
};

auto DecoderFor(TValueCoding coding)
{
    switch (coding) {
    case TValueCoding::Wave8: return TDecoder<1, Unsigned8, Scaled<8>>::Decode;
    case TValueCoding::Wave16: return TDecoder<2, LittleEndian<std::int16_t>, Scaled<16>>::Decode;
    case TValueCoding::Wave24: return TDecoder<3, Little24, FullScale24>::Decode;
    case TValueCoding::Wave32: return TDecoder<4, LittleEndian<std::int32_t>, Scaled<32>>::Decode;
    case TValueCoding::Aiff8: return TDecoder<1, BigEndian<1>, Scaled<8>>::Decode;
    case TValueCoding::Aiff16: return TDecoder<2, BigEndian<2>, Centred16>::Decode;
    case TValueCoding::Aiff24: return TDecoder<3, BigEndian<3>, FullScale24>::Decode;
    case TValueCoding::Aiff32: return TDecoder<4, BigEndian<4>, Scaled<32>>::Decode;
    case TValueCoding::Snd16: return TDecoder<2, LittleEndian<std::int16_t>, Centred16>::Decode;
    case TValueCoding::Float32: break;
    }
    return TDecoder<4, LittleEndian<std::int32_t>, FloatFromBits>::Decode;
}

} // namespace

int FramesHeld(const IByteSource& source, std::uint64_t position, int frameSize, std::uint64_t claimed)
{
    const std::uint64_t held = source.BytesFrom(position) / static_cast<std::uint64_t>(std::max(frameSize, 1));
    return static_cast<int>(std::min<std::uint64_t>({claimed, held, std::numeric_limits<int>::max()}));
}

bool DecodeFrames(IByteSource& source, const TSoundData& data, const TChannelBuffers& buffers)
{
    return DecoderFor(data.Coding)(source, data, buffers);
}

} // namespace kestu::audio
