#pragma once

#include "instrument/MasterEffect.h"

namespace kestu::editor {

/// Every listed layer of every listed pad.
struct TEditTargets {
    std::vector<int> Pads;
    std::vector<int> Layers;
};

/// One pad's selected layers, or its first when none is selected; of several pads, all eight.
TEditTargets ResolveEditTargets(const instrument::TMasterEffect& effect);

void SetTargetsAmpEnvType(instrument::TMasterEffect& effect, shared::TAmpEnvType type);
void SetTargetsAmpEnvIsOn(instrument::TMasterEffect& effect, bool isOn);
void SetTargetsPitchEnvIsOn(instrument::TMasterEffect& effect, bool isOn);
void SetTargetsSampleReverse(instrument::TMasterEffect& effect, bool isReversed);
void SetTargetsPhaseFlip(instrument::TMasterEffect& effect, bool isFlipped);
void SetTargetsNormalise(instrument::TMasterEffect& effect, bool isNormalised);
void DeleteTargetLayers(instrument::TMasterEffect& effect);

} // namespace kestu::editor
