#pragma once

#include "audio/FrameDecoder.h"

#include <cstdint>
#include <string>

namespace kestu::audio {

enum TWaveFormatTag {
    wfPcm = 1,
    wfFloat = 3,
    wfALaw = 6,
    wfMuLaw = 7,
    wfOggVorbis = 0x674F,
    wfExtensible = 0xFFFE,
};

struct TWaveInfo {
    bool IsValid = false;
    bool IsSupported = false;
    std::string FormatString;
    int SampleFrames = 0;
    int SampleRate = 0;
    int Channels = 0;
    int Bitdepth = 0;
    int BlockAlign = 0;
    /// The format tag; for wfExtensible, SubFormat holds the tag of the encoding.
    int Format = 0;
    int SubFormat = 0;
    int ValidBitsPerSample = 0;
    std::string ErrorMessage;
    std::uint64_t DataPosition = 0;
};

/// Throws EAudioIOException when a chunk is missing or the block align is impossible.
TWaveInfo ReadWaveInfo(IByteSource& source);
/// Throws EAudioIOException for the wrong channel count and for an encoding that it cannot decode.
bool DecodeWave(IByteSource& source, const TChannelBuffers& buffers);

} // namespace kestu::audio
