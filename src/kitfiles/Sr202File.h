#pragma once

#include "platform/system/Bytes.h"
#include "shared/PadTypes.h"

#include <array>
#include <string>
#include <vector>

namespace kestu::kitfiles {

struct TSampleInfo {
    std::uint16_t SampleRate = 0;
    std::uint8_t BitDepth = 0;
    std::uint8_t ChannelCount = 0;
    std::uint32_t SampleFrames = 0;
    std::uint8_t MidiUnityNote = 0;
    std::uint32_t LoopStart = 0;
    std::uint32_t LoopEnd = 0;
    std::uint32_t LoopType = 0;
};

struct TSr202DrumPad {
    std::string SampleName;
    TSampleInfo SampleInfo;
    /// Empty unless the sample is mono.
    std::vector<std::int16_t> SampleData;
    /// As stored: any bits, a NaN's included.
    float Volume = 0.0f;
    float Pan = 0.0f;
};

struct TSr202DrumKit {
    std::array<TSr202DrumPad, shared::PadCount> DrumPad;
};

/// An SR202 kit in memory: 16 pads with their sample data.
class TSr202File {
public:
    /// Raises EDamagedFile, and keeps the kit it had, for a file without the signature or cut short.
    void LoadFromFile(const std::string& fileName);

    const TSr202DrumKit& DrumKitData() const { return fDrumKitData; }

private:
    TSr202DrumKit fDrumKitData;
};

bool IsSr202File(const std::string& fileName);

/// Reads the 21 packed bytes.
TSampleInfo UnpackSampleInfo(platform::TByteSpan bytes);

} // namespace kestu::kitfiles
