#pragma once

#include "audio/FrameDecoder.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kestu::audio {

struct TAiffInfo {
    bool IsValid = false;
    bool IsSupported = false;
    int SampleFrames = 0;
    int Channels = 0;
    int Bitdepth = 0;
    double SampleRate = 0;
    std::string ErrorMessage;
    /// Nothing when the file has no sound data that can be read.
    std::optional<std::uint64_t> DataPosition;
};

/// Throws std::runtime_error when the COMM chunk is missing or too short.
TAiffInfo ReadAiffInfo(IByteSource& source);
/// False without sound data. Throws for the wrong channel count and for a depth that it cannot decode.
bool DecodeAiff(IByteSource& source, const TChannelBuffers& buffers);

} // namespace kestu::audio
