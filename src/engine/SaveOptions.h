#pragma once

#include <map>
#include <string>

namespace kestu::audio {
class TAbSampleClass;
}

namespace kestu::engine {

/// The file that each of some samples is to be saved as naming, in place of its own.
using TSampleFiles = std::map<const audio::TAbSampleClass*, std::string>;

/// How a pad writes itself into a document. Two threads may save one pad in different ways at once.
struct TSaveOptions {
    /// The document carries the samples' frames, not only their file names.
    bool EmbedSamples = false;
    /// Paths below this folder are written as "{DrumKit}..."; empty leaves every path whole.
    std::string BaseFolder{};
    /// The pad is recorded as not locked, whatever it is.
    bool AsUnlocked = false;
    /// A save that writes the samples' files names them before the layers do, which is once it has succeeded.
    const TSampleFiles* SampleFiles = nullptr;
};

} // namespace kestu::engine
