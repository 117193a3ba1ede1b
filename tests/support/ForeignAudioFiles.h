#pragma once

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

struct TLibsndfileResult {
    SF_INFO Info{};
    /// Interleaved; empty when the file cannot be read.
    std::vector<float> Values;
};

inline TLibsndfileResult ReadWithLibsndfile(const std::string& path)
{
    TLibsndfileResult result;
    if (SNDFILE* file = sf_open(path.c_str(), SFM_READ, &result.Info)) {
        result.Values.resize(static_cast<std::size_t>(result.Info.frames * result.Info.channels));
        sf_readf_float(file, result.Values.data(), result.Info.frames);
        sf_close(file);
    }
    return result;
}

} // namespace kestu::test
