#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kestu::audio {

/// A sample as a plain record; TAbSampleClass copies itself to and from one.
struct TAbSample {
    static constexpr std::size_t MaxFileNameLength = 255;
    static constexpr std::size_t MaxNameLength = 30;

    bool Loaded = false;
    std::string FileName;
    std::string Name;
    int Channels = 0;
    int Samplerate = 0;
    int Length = 0;
    int LoopStart = 0;
    int LoopEnd = 0;
    int RootNote = 0;
    /// Left and right, pointing into Buffers; both point at the one buffer of a mono sample.
    std::array<float*, 2> PBuff{};
    std::vector<std::vector<float>> Buffers;
};

/// Gives the record `Channels` silent buffers of `Length` values, or none unless it is mono or stereo.
void AllocateSampleBuffers(TAbSample& record);

} // namespace kestu::audio
