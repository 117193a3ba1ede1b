#pragma once

#include "audio/AudioFileInfo.h"
#include "platform/system/Bytes.h"

#include <optional>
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

/// The bytes of a WAV file, the rate converted when the two differ. Nothing when the result does not fit in memory or
/// in a WAV file. Throws EAudioIOException for a description that cannot be written.
std::optional<platform::TBytes> EncodeAudioFile(const TAudioFileSaveInfo& info);

/// Writes what EncodeAudioFile makes; false when that is nothing. Throws EAudioIOException when writing fails too,
/// and a file that was there before is then untouched.
[[nodiscard]] bool SaveAudioFile(std::string_view fileName, const TAudioFileSaveInfo& info);

} // namespace kestu::audio
