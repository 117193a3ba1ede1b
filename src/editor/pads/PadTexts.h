#pragma once

#include "engine/DrumPad.h"
#include "instrument/InstrumentTypes.h"

namespace kestu::editor {

/// The pad's name, or its notes: "C1", "C1..D#1".
std::string PadCaption(const engine::TDrumPad& pad, instrument::TPadDisplayMode mode);

/// What the status line says of the pad under the mouse.
std::string PadHint(int padIndex, const engine::TDrumPad& pad);

} // namespace kestu::editor
