#pragma once

#include "audio/AudioIO.h"
#include "audio/Chunks.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <sndfile.h>

#include <string>
#include <vector>

/// For peer tests and benchmarks only: needs libsndfile and the package hydrogen-drumkits.
namespace kestu::test {

/// The WAV and AIFF files below a folder.
inline std::vector<std::string> ForeignAudioFiles(const std::string& folder = "/usr/share/hydrogen/data/drumkits")
{
    std::vector<std::string> files;
    for (const auto& entry : platform::ListFolder(folder)) {
        const std::string path = platform::JoinPath(folder, entry.Name);
        if (entry.IsFolder) {
            const auto below = ForeignAudioFiles(path);
            files.insert(files.end(), below.begin(), below.end());
        } else if (platform::MatchesMask(entry.Name, "*.wav;*.aif;*.aiff")) {
            files.push_back(path);
        }
    }
    return files;
}

struct TReadByUs {
    audio::TAudioFileInfo Info;
    std::vector<float> Left;
    std::vector<float> Right;

    /// Picks the reader by the content, as libsndfile does: one packaged file is an AIFF file that is named ".wav".
    bool Read(const std::string& path)
    {
        audio::TFileByteSource file(path);
        const auto format = audio::HasFormHeader(file, "FORM", "AIFF") ? audio::afAiff : audio::afWave;
        Info = audio::GetAudioFileInfo(file, format);
        if (!Info.IsValid || !Info.IsSupported)
            return false;
        Left.resize(static_cast<std::size_t>(Info.SampleFrames));
        if (Info.Channels == 1)
            return audio::LoadAudioFileMono(file, format, Left);
        Right.resize(Left.size());
        return audio::LoadAudioFileStereo(file, format, Left, Right);
    }
};

struct TReadByLibsndfile {
    SF_INFO Info{};
    std::vector<float> Interleaved;

    bool Read(const std::string& path)
    {
        Info = {};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &Info);
        if (file == nullptr)
            return false;
        Interleaved.resize(static_cast<std::size_t>(Info.frames * Info.channels));
        const bool isWhole = sf_readf_float(file, Interleaved.data(), Info.frames) == Info.frames;
        sf_close(file);
        return isWhole;
    }
};

} // namespace kestu::test
