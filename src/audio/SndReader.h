#pragma once

#include "audio/FrameDecoder.h"

namespace kestu::audio {

/// The header of an SND file. It has no signature, so every file is taken for one.
struct TSndInfo {
    int SampleFrames = 0;
    int Channels = 0;
    int BitDepth = 16;
    int SampleRate = 44100;
    /// The header claims more frames than the file holds.
    bool IsTruncated = false;
};

TSndInfo ReadSndInfo(IByteSource& source);
/// Throws EAudioIOException for the wrong channel count and for a truncated file.
bool DecodeSnd(IByteSource& source, const TChannelBuffers& buffers);

} // namespace kestu::audio
