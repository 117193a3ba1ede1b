#pragma once

#include "audio/AudioFileInfo.h"

#include <span>
#include <string>
#include <string_view>

/// Reading WAV, AIFF and SND files. The extension picks the reader. Nothing is shared between
/// calls, so any thread that may wait for a disk may make them.
namespace kestu::audio {

class IByteSource;

/// The format that the extension stands for, in any letter case.
TAudioFileFormat AudioFileFormatOf(std::string_view fileName);
bool IsSupportedAudioExtension(std::string_view fileName);

/// Reads the header. Most faults are told by the flags and the text of the answer; an AIFF file
/// without a usable COMM chunk throws std::runtime_error.
TAudioFileInfo GetAudioFileInfo(std::string_view fileName);

/// True when the header is valid and supported; else `error` says why. Does not throw.
bool CheckAudioFileHeader(std::string_view fileName, std::string& error);

/// True when the file exists, has an audio extension and, unless `extensionOnly`, a usable header.
/// `error` is empty on success and for a wrong extension. Does not throw.
bool ValidateAudioFile(std::string_view fileName, std::string& error, bool extensionOnly = false);
bool IsValidAudioFile(std::string_view fileName, bool extensionOnly = false);

/// Decode as many frames as both the file and the buffers hold; every value is finite. False when
/// there is no sound data. They throw for the wrong channel count and for an encoding that cannot be
/// decoded, and std::bad_alloc when memory runs out, which is no fault of the file.
[[nodiscard]] bool LoadAudioFileMono(std::string_view fileName, std::span<float> buffer);
[[nodiscard]] bool LoadAudioFileStereo(std::string_view fileName, std::span<float> left, std::span<float> right);

/// The same operations on bytes that are already open.
TAudioFileInfo GetAudioFileInfo(IByteSource& source, TAudioFileFormat format);
[[nodiscard]] bool LoadAudioFileMono(IByteSource& source, TAudioFileFormat format, std::span<float> buffer);
[[nodiscard]] bool LoadAudioFileStereo(IByteSource& source, TAudioFileFormat format, std::span<float> left,
                                       std::span<float> right);

} // namespace kestu::audio
