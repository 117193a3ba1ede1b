/*
 * Builds WAVE, AIFF and SND files as strings, together with the sines and float data that go into
 * them. Little and Big turn numbers into bytes, and Wave, Aiff and Snd join these to headers.
 * Optional fields let a header lie about its contents, so tests can produce damaged files with one
 * changed value.
 */
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// Audio files put together byte by byte, without the code under test.
namespace kestu::audio::fixtures {

// Writes the low `size` bytes of each value, lowest first: 258 in two bytes gives 2, 1. Negative
// values come out in two's complement, and higher bytes are dropped.
inline std::string Little(int size, std::initializer_list<std::int64_t> values)
{
    std::string bytes;
    for (const std::int64_t value : values) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

// The same with the highest byte first, so 258 gives 1, 2.
inline std::string Big(int size, std::initializer_list<std::int64_t> values)
{
    std::string bytes;
    for (const std::int64_t value : values) {
        for (int i = size - 1; i >= 0; --i)
            bytes += static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

inline std::string Floats(const std::vector<float>& values)
{
    std::string bytes;
    // Copies the bit pattern, so NaN, infinities and denormal values reach the file unchanged.
    for (const float value : values)
        bytes += Little(4, {std::bit_cast<std::uint32_t>(value)});
    return bytes;
}

struct TWave {
    int Tag = 1;
    int Channels = 1;
    int Rate = 44100;
    int Bits = 16;
    // With the other defaults these are 12 silent frames.
    std::string Data = std::string(24, '\0');
    std::optional<int> BlockAlign{};
    // Replaces the size in the data chunk's header, while the chunk keeps its real bytes.
    std::optional<std::int64_t> ClaimedSize{};
    std::optional<int> SubFormat{};
    // Whole chunks placed ahead of "fmt " or "data". The caller supplies their headers and any
    // padding.
    std::string BeforeFmt{};
    std::string BeforeData{};
};

inline std::string Wave(const TWave& w)
{
    const int align = w.BlockAlign.value_or(w.Channels * w.Bits / 8);
    std::string fmt = Little(2, {w.Tag, w.Channels}) + Little(4, {w.Rate, w.Rate * align}) + Little(2, {align, w.Bits});
    // The extension is 22 bytes long after its own size field: valid bits, a four-byte channel
    // mask and a 16-byte format id, whose first two bytes are the tag.
    if (w.SubFormat)
        fmt += Little(2, {22, w.Bits, 0, 0, *w.SubFormat}) + std::string(14, '\0');
    const std::string body = "WAVE" + w.BeforeFmt + "fmt " + Little(4, {std::ssize(fmt)}) + fmt + w.BeforeData +
                             "data" + Little(4, {w.ClaimedSize.value_or(std::ssize(w.Data))}) + w.Data;
    return "RIFF" + Little(4, {std::ssize(body)}) + body;
}

/// `values` are interleaved.
inline std::string FloatWave(const std::vector<float>& values, int channels = 1, int rate = 44100)
{
    return Wave({.Tag = 3, .Channels = channels, .Rate = rate, .Bits = 32, .Data = Floats(values)});
}

struct TAiff {
    int Channels = 1;
    /// From 32768 up to 65535.
    double Rate = 44100;
    int Bits = 16;
    std::string Data = std::string(24, '\0');
    std::optional<std::int64_t> ClaimedFrames{};
    int Offset = 0;
};

inline std::string Aiff(const TAiff& a)
{
    // Bits are rounded up to whole bytes, so 12-bit values take two and 24 bytes of mono hold 12
    // frames.
    const std::int64_t frames = a.ClaimedFrames.value_or(std::ssize(a.Data) / (a.Channels * ((a.Bits + 7) / 8)));
    // An 80-bit float with a fixed exponent of 15. The mantissa needs its top bit set, which
    // limits the range: 44100 * 65536 = 2890137600 lies above 2^31. The lower 16 bits keep
    // fractions such as 44100.6.
    const std::string rate = Big(2, {16383 + 15}) + Big(4, {static_cast<std::int64_t>(a.Rate * 65536), 0});
    // Sound data starts at byte 54: 12 for the form, 26 for COMM and 16 for the SSND header with
    // its offset and block size.
    const std::string body = "AIFFCOMM" + Big(4, {18}) + Big(2, {a.Channels}) + Big(4, {frames}) + Big(2, {a.Bits}) +
                             rate + "SSND" + Big(4, {8 + std::ssize(a.Data), a.Offset, 0}) + a.Data;
    return "FORM" + Big(4, {std::ssize(body)}) + body;
}

// The header is 42 bytes long, with the channels less one at byte 21 and the frame count plus 2 at
// byte 30.
inline std::string Snd(int channels, std::int64_t claimedFrames, const std::string& data)
{
    return std::string(21, '\0') + Little(1, {channels - 1}) + std::string(8, '\0') + Little(4, {claimedFrames + 2}) +
           std::string(8, '\0') + data;
}

inline std::vector<float> Sine(double hertz, int rate, int frames, double level = 1)
{
    std::vector<float> values;
    for (int i = 0; i < frames; ++i)
        values.push_back(static_cast<float>(level * std::sin(2 * std::numbers::pi * hertz * i / rate)));
    return values;
}

/// The message of what `action` throws; empty when it throws nothing.
template <typename TAction>
std::string MessageOf(TAction action)
{
    // Other exception types pass through and fail the test that called.
    try {
        action();
        return {};
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

} // namespace kestu::audio::fixtures
