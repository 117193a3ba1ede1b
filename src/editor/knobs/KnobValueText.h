#pragma once

#include "instrument/MasterEffect.h"

namespace kestu::editor {

/// A setting of the selected pad or its current layer, in its own unit, as the pop-up under a knob shows it.
std::string KnobValueText(instrument::TMasterEffect& effect, instrument::TParName kind);

} // namespace kestu::editor
