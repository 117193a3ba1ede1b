#include "editor/commands/EditTargets.h"

namespace kestu::editor {

TEditTargets ResolveEditTargets(const instrument::TMasterEffect&)
{
    return {};
}

void SetTargetsAmpEnvType(instrument::TMasterEffect&, shared::TAmpEnvType) {}

void SetTargetsAmpEnvIsOn(instrument::TMasterEffect&, bool) {}

void SetTargetsPitchEnvIsOn(instrument::TMasterEffect&, bool) {}

void SetTargetsSampleReverse(instrument::TMasterEffect&, bool) {}

void SetTargetsPhaseFlip(instrument::TMasterEffect&, bool) {}

void SetTargetsNormalise(instrument::TMasterEffect&, bool) {}

void DeleteTargetLayers(instrument::TMasterEffect&) {}

} // namespace kestu::editor
