/*
 * Builds WAV files, MPC programs and sr202 kits in memory for tests. Parts that follow one another
 * are appended; records at fixed offsets are written over a buffer of zeros that already has its
 * full size, so whatever a fixture leaves out reads as zero.
 */
#pragma once

#include "platform/system/ByteStreams.h"

#include <algorithm>
#include <string>
#include <vector>

/// The binary files that kits are made of, built byte by byte from their layouts.
namespace kestu::test {

/// A mono 32-bit float WAV file.
inline platform::TBytes FloatWaveOf(const std::vector<float>& frames, std::uint32_t rate = 44100)
{
    using namespace platform;
    const auto size = static_cast<std::uint32_t>(frames.size() * 4);
    TBytes file;
    AppendChars(file, "RIFF");
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 2000 frames take 8000
    // bytes and give 8036.
    AppendNumber<std::uint32_t>(file, 36 + size);
    AppendChars(file, "WAVEfmt ");
    // The length of the format chunk, then format 3 (float) with 1 channel in one word, the frame
    // rate, the bytes per second, and 4 bytes per frame with 32 bits per sample in the last word.
    for (const std::uint32_t word : {16u, 0x0001'0003u, rate, rate * 4, 0x0020'0004u})
        AppendNumber<std::uint32_t>(file, word);
    AppendChars(file, "data");
    AppendNumber<std::uint32_t>(file, size);
    for (const float value : frames)
        AppendNumber<float>(file, value);
    return file;
}

/// A sample that holds one level throughout, by which it can be told when it plays.
inline platform::TBytes SteadyWave(float level, std::size_t frames = 2000)
{
    return FloatWaveOf(std::vector<float>(frames, level));
}

// Never grows the file: the offset plus the length of the bytes must stay within its size.
inline void OverwriteBytes(platform::TBytes& file, std::size_t offset, platform::TByteSpan bytes)
{
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

struct TMpcFixturePad {
    std::vector<std::string> SampleNames;
    std::uint8_t Level = 100;
    std::uint8_t Pan = 50;
};

inline platform::TBytes MpcProgramOf(const std::vector<TMpcFixturePad>& pads)
{
    platform::TBytes file(10520);
    OverwriteBytes(file, 4, platform::AsBytes("MPC1000 PGM 1.00"));
    for (std::size_t p = 0; p < pads.size(); ++p) {
        // The third name of the second pad lands at 24 + 164 + 48 = 236. Names lie 24 bytes apart,
        // so a longer one runs into the next, and the buffer has room for 64 pads.
        const std::size_t record = 24 + 164 * p;
        for (std::size_t s = 0; s < pads[p].SampleNames.size(); ++s)
            OverwriteBytes(file, record + 24 * s, platform::AsBytes(pads[p].SampleNames[s]));
        file[record + 143] = pads[p].Level;
        file[record + 144] = pads[p].Pan;
    }
    return file;
}

struct TSr202FixturePad {
    std::string Name;
    /// Channels interleaved.
    std::vector<std::int16_t> Values;
    float Volume = 1.0f;
    float Pan = 0.5f;
    std::uint16_t Rate = 44100;
    // Must not be 0, as the number of frames is found by dividing by it.
    std::uint8_t Channels = 1;
};

inline platform::TBytes Sr202KitOf(std::vector<TSr202FixturePad> pads, std::string_view signature = "sr202_01")
{
    using namespace platform;
    // The kit holds 16 pads at all times: missing ones are added empty, and any beyond are
    // dropped.
    pads.resize(16);
    TBytes file(1752);
    OverwriteBytes(file, 0, AsBytes(signature));
    for (std::size_t p = 0; p < pads.size(); ++p) {
        TSr202FixturePad& pad = pads[p];
        TBytes mixer;
        AppendNumber<float>(mixer, pad.Volume);
        AppendNumber<float>(mixer, pad.Pan);
        OverwriteBytes(file, 96 + 104 * p, mixer);

        // The name takes 256 bytes, filled up with zeros or cut.
        pad.Name.resize(256);
        AppendChars(file, pad.Name);
        AppendNumber<std::uint16_t>(file, pad.Rate);
        AppendNumber<std::uint8_t>(file, 16);
        AppendNumber<std::uint8_t>(file, pad.Channels);
        // Counts frames, not values: six values in two channels make 3.
        AppendNumber<std::uint32_t>(file, static_cast<std::uint32_t>(pad.Values.size() / pad.Channels));
        file.resize(file.size() + 13); // The unity note and the loop.
        for (const std::int16_t value : pad.Values)
            AppendNumber<std::int16_t>(file, value);
    }
    return file;
}

} // namespace kestu::test
