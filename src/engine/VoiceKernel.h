#pragma once

#include "engine/LayerPar.h"

#include <cstddef>
#include <cstdint>

/// The fast path of a voice: four frames at a time, for runs in which the read head moves evenly or not at all.
/// It forms the same products in the same order as TLayerVoice's own per-frame path, and checks no bounds.
namespace kestu::engine {

/// The length of every run is a multiple of this.
inline constexpr std::size_t KernelWidth = 4;

struct TStereoFrame {
    float Left;
    float Right;
};

/// What a frame is multiplied by after its envelope, in this order.
struct TVoiceGains {
    float Overall; ///< the global volume, negated by a phase flip
    float LevelLeft;
    float LevelRight;
    float Normalise;
    TBalanceMatrix Mix;
};

/// A stretch of the two outputs, and the amplitude envelope over it.
struct TVoiceBlock {
    const float* Envelope;
    float* Left;
    float* Right;
    std::size_t Frames;

    TVoiceBlock First(std::size_t frames) const { return {Envelope, Left, Right, frames}; }
    TVoiceBlock After(std::size_t frames) const
    {
        return {Envelope + frames, Left + frames, Right + frames, Frames - frames};
    }
};

/// A read head on the move. Distances are in 2048ths of a frame.
struct TMovingHead {
    const float* Left; ///< both channels at the frame from which the head set out
    const float* Right;
    std::uint64_t Travel;
    int Step;
    bool Reversed;
};

/// Every frame that the head passes, and the one after it in its direction, must lie inside the sample.
void MixMovingHead(const TMovingHead& head, const TVoiceGains& gains, const TVoiceBlock& block);

/// For a head that stands still and reads one value over and over.
void MixHeldFrame(TStereoFrame frame, const TVoiceGains& gains, const TVoiceBlock& block);

} // namespace kestu::engine
