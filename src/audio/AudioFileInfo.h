#pragma once

#include <stdexcept>
#include <string>

namespace kestu::audio {

/// The rate at which layers hold their samples and at which samples are saved.
inline constexpr int StandardSampleRate = 44100;

/// An audio file cannot be read or written as asked.
class EAudioIOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TAudioFileFormat { afUnknown, afWave, afAiff, afSnd };

/// What the header of an audio file says.
struct TAudioFileInfo {
    /// The file was recognised and is within the limits on channels, rate, depth and length.
    bool IsValid = false;
    /// Its encoding is one that can be decoded.
    bool IsSupported = false;
    int SampleRate = 0;
    int Channels = 0;
    /// Never more than the file holds, whatever its header claims.
    int SampleFrames = 0;
    int BitDepth = 0;
    TAudioFileFormat FileFormat = afUnknown;
    /// The encoding of a WAV file in words.
    std::string FileFormatEx;
    /// Why the file is not valid or not supported.
    std::string ErrorMessage;
};

} // namespace kestu::audio
