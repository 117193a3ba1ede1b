#pragma once

#include "audio/AbSampleClass.h"
#include "engine/LayerPar.h"
#include "shared/Relaxed.h"

#include <memory>

namespace kestu::engine {

/// One layer slot: a stereo sample at 44100 Hz and its settings.
///
/// The sample's frames are filled before the slot enters a layer set and never change afterwards;
/// another sample means another slot. So whoever holds a slot may read the frames without a lock,
/// and may set the sample's markers and names, and the parameters, from any thread.
struct TLayerData {
    TLayerData() { Sample.SetEnforceStereo(true); }

    /// Interpolation needs two frames.
    bool IsPlayable() const { return Sample.IsValid() && Sample.SampleFrames() >= 2; }

    shared::TRelaxed<bool> Selected{false};
    TLayerPar Parameters;
    audio::TAbSampleClass Sample;
};

/// Keeps a slot alive, even after it was replaced or deleted or its pad destroyed.
using TLayerRef = std::shared_ptr<TLayerData>;

} // namespace kestu::engine
