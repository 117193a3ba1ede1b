#pragma once

#include "engine/LayerData.h"
#include "instrument/OutputLayout.h"
#include "shared/PadTypes.h"

#include <array>
#include <memory>
#include <string>
#include <variant>

namespace kestu::engine {
class TDrumPad;
}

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
    std::shared_ptr<const std::string> PadName;
};

/// Tells the host of another number of outputs, in the way that suits the host, which was found when it was asked.
struct TOutputChangeRequest {
    int NumOutputs = 0;
    TOutputHost Host = TOutputHost::Asking;
};

/// Exchanges pads with pads made ready, all between the same two blocks. It borrows them: whoever asks waits until it
/// has been carried out, and then holds what was swapped out in the ready pads.
struct TPadSwapRequest {
    struct TPair {
        engine::TDrumPad* Pad = nullptr;
        engine::TDrumPad* Ready = nullptr;
    };
    /// The preview pad may be among them.
    std::array<TPair, shared::PadCount + 1> Pairs{};
    int Count = 0;
};

/// A change that waits for the end of the audio block, or happens at once while the host does not process.
using TMessageData = std::variant<TLoadSampleRequest, TReplaceSampleRequest, TOutputChangeRequest, TPadSwapRequest>;

} // namespace kestu::instrument
