/*
 * Works out which layers of which pads an edit reaches, and applies one operation of the effect to
 * each pair. The setters hand a member function to SetOnTargets, which resolves the targets once
 * and then loops over pads and layers. DeleteTargetLayers resolves them the same way but has its
 * own loop, because its order matters.
 */
#include "editor/commands/EditTargets.h"

#include "editor/commands/PadCommands.h"

namespace kestu::editor {

using instrument::TMasterEffect;

namespace {

template <typename T>
void SetOnTargets(TMasterEffect& effect, void (TMasterEffect::*set)(int, int, T), T value)
{
    // The targets are copied out before the first call, so a setter that alters the selection
    // cannot disturb the loops.
    const TEditTargets targets = ResolveEditTargets(effect);
    for (const int pad : targets.Pads)
        for (const int layer : targets.Layers)
            (effect.*set)(pad, layer, value);
}

} // namespace

TEditTargets ResolveEditTargets(const TMasterEffect& effect)
{
    TEditTargets targets{SelectedPads(effect), {}};
    // SelectedPads includes the selected pad, so there is a front element. Its layer selection
    // counts only when it is the sole pad.
    const engine::TLayerManager& layers = effect.Pads()[targets.Pads.front()].LayerManager();
    // One pad with layers 1 and 3 selected gives {1, 3}; two pads give every layer, whatever is
    // selected.
    for (int layer = 0; layer < shared::MaxLayers; ++layer)
        if (targets.Pads.size() > 1 || layers.GetLayerSelected(layer))
            targets.Layers.push_back(layer);
    // This keeps Layers from ever being empty on return.
    if (targets.Layers.empty())
        targets.Layers.push_back(0);
    return targets;
}

void SetTargetsAmpEnvType(TMasterEffect& effect, shared::TAmpEnvType type)
{
    SetOnTargets(effect, &TMasterEffect::SetLayerAmpEnvType, type);
}

void SetTargetsAmpEnvIsOn(TMasterEffect& effect, bool isOn)
{
    SetOnTargets(effect, &TMasterEffect::SetLayerAmpEnvIsOn, isOn);
}

void SetTargetsPitchEnvIsOn(TMasterEffect& effect, bool isOn)
{
    SetOnTargets(effect, &TMasterEffect::SetLayerPitchEnvIsOn, isOn);
}

void SetTargetsSampleReverse(TMasterEffect& effect, bool isReversed)
{
    SetOnTargets(effect, &TMasterEffect::SetLayerIsSampleReversed, isReversed);
}

void SetTargetsPhaseFlip(TMasterEffect& effect, bool isFlipped)
{
    SetOnTargets(effect, &TMasterEffect::SetLayerPhaseFlip, isFlipped);
}

void SetTargetsNormalise(TMasterEffect& effect, bool isNormalised)
{
    SetOnTargets(effect, &TMasterEffect::SetLayerIsNormalised, isNormalised);
}

void DeleteTargetLayers(TMasterEffect& effect)
{
    // From the last, because a delete moves the later layers down.
    const TEditTargets targets = ResolveEditTargets(effect);
    for (const int pad : targets.Pads)
        for (auto layer = targets.Layers.rbegin(); layer != targets.Layers.rend(); ++layer)
            effect.DeleteSample(pad, *layer);
}

} // namespace kestu::editor
