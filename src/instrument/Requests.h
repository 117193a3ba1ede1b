#pragma once

#include <string>
#include <variant>

namespace kestu::instrument {

/// Adds a sample file to a pad as a new layer.
struct TLoadSampleRequest {
    int PadIndex = 0;
    std::string FileName;
};

/// Puts a sample file in place of a layer's sample.
struct TReplaceSampleRequest {
    int PadIndex = 0;
    int Layer = 0;
    std::string FileName;
};

/// Tells the host of another number of outputs.
struct TOutputChangeRequest {
    int NumOutputs = 0;
};

/// A change that waits for the end of the audio block, or happens at once while the host does not process.
using TMessageData = std::variant<TLoadSampleRequest, TReplaceSampleRequest, TOutputChangeRequest>;

} // namespace kestu::instrument
