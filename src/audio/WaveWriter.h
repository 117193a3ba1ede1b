#pragma once

#include "audio/AudioFileInfo.h"

#include <span>
#include <string_view>

namespace kestu::audio {

inline constexpr int FloatSourceData = 0;
inline constexpr int WaveDestFormat = 1;

/// The frames to write and the file to make of them.
struct TAudioFileSaveInfo {
    int Channels = 0;
    int SourceSampleRate = 0;
    int SampleFrames = 0;
    int SourceDataType = FloatSourceData;
    /// SampleFrames values each; Right is used only for two channels.
    std::span<const float> Left{};
    std::span<const float> Right{};
    int DestFormat = WaveDestFormat;
    /// 8 or 16 for integers, 32 for floats.
    int DestBitDepth = 0;
    int DestSampleRate = 0;
};

/// Writes a WAV file, converting the rate when the two differ. False when the result does not fit
/// in memory or in a WAV file. Throws EAudioIOException for a description that cannot be written and
/// when writing fails; a file that was there before is then untouched.
bool SaveAudioFile(std::string_view fileName, const TAudioFileSaveInfo& info);

} // namespace kestu::audio
