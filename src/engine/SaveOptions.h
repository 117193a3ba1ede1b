#pragma once

#include <string>

namespace kestu::engine {

/// How a pad writes itself into a document. Two threads may save one pad in different ways at once.
struct TSaveOptions {
    /// The document carries the samples' frames, not only their file names.
    bool EmbedSamples = false;
    /// Paths below this folder are written as "{DrumKit}..."; empty leaves every path whole.
    std::string BaseFolder{};
    /// The pad is recorded as not locked, whatever it is.
    bool AsUnlocked = false;
};

} // namespace kestu::engine
