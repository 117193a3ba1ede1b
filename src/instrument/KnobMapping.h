#pragma once

#include "engine/DrumPad.h"
#include "instrument/ParName.h"

#include <optional>

/// Between knob values, from 0 to 1, and the settings that depend on nothing but their own pad or layer. Other kinds
/// set nothing and read 0. Any thread; nothing allocates.
namespace kestu::instrument {

bool IsLayerKind(TParName par);

/// What a double click restores.
std::optional<float> DefaultKnobValue(TParName par);

void SetPadKnob(engine::TDrumPad& pad, TParName par, float value);
void SetLayerKnob(engine::TLayerPar& layer, TParName par, float value);

/// A setting beyond the knob's reach gives a value outside 0..1.
float GetPadKnob(const engine::TDrumPad& pad, TParName par);
float GetLayerKnob(const engine::TLayerPar& layer, TParName par);

} // namespace kestu::instrument
