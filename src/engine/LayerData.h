#pragma once

#include "audio/AbSampleClass.h"
#include "engine/LayerPar.h"
#include "shared/Relaxed.h"

#include <memory>
#include <optional>

namespace kestu::engine {

/// One layer slot: a stereo sample at 44100 Hz and its settings.
///
/// The sample's frames are filled before the slot enters a layer set and never change afterwards;
/// another sample means another slot. So whoever holds a slot may read the frames without a lock,
/// and may set the sample's markers and names, and the parameters, from any thread.
///
/// A layer whose sample could not be had when it was read is missing: it keeps its place, its file name (the
/// sample's, which has no frames) and its settings, and plays nothing. Every save writes it back as it was read, so
/// that it sounds again once its file returns.
struct TLayerData {
    TLayerData() { Sample.SetEnforceStereo(true); }

    /// Interpolation needs two frames.
    bool IsPlayable() const { return Sample.IsValid() && Sample.SampleFrames() >= 2; }
    bool IsMissing() const { return !Sample.IsValid() && !Sample.Filename().empty(); }
    /// Neither a sample nor a missing one: a free slot.
    bool IsEmpty() const { return !Sample.IsValid() && Sample.Filename().empty(); }

    shared::TRelaxed<bool> Selected{false};
    TLayerPar Parameters;
    audio::TAbSampleClass Sample;
    /// The markers that a missing layer was read with, when it had them; a sample holds its own. Set before the
    /// slot enters a layer set.
    std::optional<int> MissingLoopStart;
    std::optional<int> MissingLoopEnd;
};

/// Keeps a slot alive, even after it was replaced or deleted or its pad destroyed.
using TLayerRef = std::shared_ptr<TLayerData>;

} // namespace kestu::engine
