#pragma once

#include "engine/LayerData.h"

#include <string>
#include <variant>

namespace kestu::instrument {

// The thread that asks reads and converts the sample; whoever carries the request out only swaps it in. What it
// swaps out stays in the request, which goes back to be freed where freeing may take its time.

/// Adds a sample, read from a file, to a pad as a new layer.
struct TLoadSampleRequest {
    int PadIndex = 0;
    std::string FileName;
    engine::TLayerRef Layer;
};

/// Puts a sample, read from a file, in place of a layer's sample. A pad of that one layer and no name of the user's
/// takes `PadName`.
struct TReplaceSampleRequest {
    int PadIndex = 0;
    int Layer = 0;
    std::string FileName;
    engine::TLayerRef NewLayer;
    std::string PadName;
};

/// Tells the host of another number of outputs.
struct TOutputChangeRequest {
    int NumOutputs = 0;
};

/// A change that waits for the end of the audio block, or happens at once while the host does not process.
using TMessageData = std::variant<TLoadSampleRequest, TReplaceSampleRequest, TOutputChangeRequest>;

} // namespace kestu::instrument
