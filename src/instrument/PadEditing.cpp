/*
 * Applies edits to single pads and layers, addressed by index. Most methods look up their target
 * with FindPad or FindLayer and hand it, with a pointer to the member to call or set, to one of
 * three small helpers. The helpers skip a missing target, so callers need not check an index
 * first. Values are passed on as they come, without range checks at this level. Edits that concern
 * the sample files also call SamplesChanged.
 */
#include "instrument/MasterEffect.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"

#include <type_traits>
#include <utility>

namespace kestu::instrument {

using engine::TDrumPad;
using TLayers = engine::TLayerManager;
using TPar = engine::TLayerPar;

namespace {

// Each edit is one call of the engine's own operation, and nothing for a pad or layer that is not there.

template <typename... TParams, typename... TArgs>
void OnPad(TDrumPad* pad, void (TDrumPad::*change)(TParams...), TArgs&&... args)
{
    // The parameter types come from the method and the argument types from the call, each deduced
    // on its own, so an argument may still convert to what the method takes.
    if (pad)
        (pad->*change)(std::forward<TArgs>(args)...);
}

template <typename... TParams, typename... TArgs>
void OnLayers(TDrumPad* pad, void (TLayers::*change)(TParams...), TArgs&&... args)
{
    // The layer manager is reached through the pad, so the pad has to be tested first.
    if (pad)
        (pad->LayerManager().*change)(std::forward<TArgs>(args)...);
}

// The type_identity_t keeps the member pointer out of deduction, so T comes from the value alone.
// The value must then have exactly the type of the setting: a float for ZoomLevel makes T float,
// and an int would not compile.
template <typename T>
void OnLayerPar(const engine::TLayerRef& layer, std::type_identity_t<shared::TRelaxed<T> TPar::*> setting, T value)
{
    if (layer)
        layer->Parameters.*setting = value;
}

} // namespace

void TMasterEffect::SetPadVoiceMode(int padIndex, shared::TVoiceMode mode)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetVoiceMode, mode);
}

void TMasterEffect::SetPadPlayMode(int padIndex, shared::TPlayMode mode)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetPlayMode, mode);
}

void TMasterEffect::SetPadReleaseMode(int padIndex, shared::TReleaseMode mode)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetReleaseMode, mode);
}

// TriggerLinkedPads reads this link in both directions. An index that FindPad does not know leads
// to no extra hit.
void TMasterEffect::SetPadLink(int padIndex, int linkedPad)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetPadLink, linkedPad);
}

void TMasterEffect::SetPadCurOutput(int padIndex, int pair)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetCurOutput, pair);
}

// The group that this pad chokes when it is hit. With Cut 1 here and CutBy 1 on another pad, a hit
// on this pad cuts the other one off; 0 chokes nothing.
void TMasterEffect::SetPadCut(int padIndex, int group)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetCut, group);
}

// The group that chokes this pad, the counterpart of SetPadCut. A pad with the same number in both
// also chokes its own earlier sound before a new hit.
void TMasterEffect::SetPadCutBy(int padIndex, int group)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetCutBy, group);
}

void TMasterEffect::SetPadIsLocked(int padIndex, bool isLocked)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetIsLocked, isLocked);
}

// Looked at when a note arrives, so this setting alone does not stop a sound already playing.
void TMasterEffect::SetPadIsMute(int padIndex, bool isMute)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetIsMute, isMute);
}

// A single soloed pad changes the outcome for all the others, because Trigger then lets only
// soloed pads sound.
void TMasterEffect::SetPadIsSolo(int padIndex, bool isSolo)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetIsSolo, isSolo);
}

void TMasterEffect::SetPadFxType(int padIndex, std::string_view type)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetFxType, type);
}

void TMasterEffect::SetPadIsMultiSelected(int padIndex, bool isSelected)
{
    OnPad(FindPad(padIndex), &TDrumPad::SetIsMultiSelected, isSelected);
}

void TMasterEffect::ClearTriggerNote(int padIndex)
{
    // The root of -1 also keeps DrumPad_MouseDown from sending a note for this pad.
    OnPad(FindPad(padIndex), &TDrumPad::SetRegion, shared::TPadRegion{shared::AnyChannel, -1, -1, -1});
    // The map file no longer describes the pads. The name is cleared even when the pad was not
    // found.
    fTriggerMapFileName = std::string();
}

bool TMasterEffect::TakeHasBeenTriggered(int padIndex)
{
    // In one step, so that a hit between the look and the clearing is not lost.
    TDrumPad* pad = FindPad(padIndex);
    // A missing pad counts as not triggered.
    return pad && pad->TakeHasBeenTriggered();
}

// Goes straight to the pad, past the note routing: no cut group is choked, no linked pad is
// played, and mute and solo are not asked. The pitch offset is 0 and no layer is auto-selected.
// PlayOnPad keeps this operation for threads other than the audio thread.
void TMasterEffect::TriggerPad(int padIndex, float velocity)
{
    OnPad(FindPad(padIndex), &TDrumPad::Trigger, velocity, 0.0f, false);
}

void TMasterEffect::TriggerLayer(int padIndex, int layer, float velocity)
{
    OnPad(FindPad(padIndex), &TDrumPad::TriggerLayer, layer, velocity);
}

// The same operation that PlayOnPad uses for a choke outside the audio thread.
void TMasterEffect::QuickReleasePad(int padIndex)
{
    OnPad(FindPad(padIndex), &TDrumPad::QuickRelease);
}

void TMasterEffect::ReloadSamples(int padIndex)
{
    OnPad(FindPad(padIndex), &TDrumPad::ReloadSamples);
    // Called whether or not the pad was found.
    SamplesChanged();
}

void TMasterEffect::SetLayerMode(int padIndex, shared::TLayerMode mode)
{
    OnLayers(FindPad(padIndex), &TLayers::SetLayerMode, mode);
}

void TMasterEffect::SetLayerIndex(int padIndex, int layer)
{
    OnLayers(FindPad(padIndex), &TLayers::SetLayerIndex, layer);
}

void TMasterEffect::SetLayerSelected(int padIndex, int layer, bool isSelected)
{
    OnLayers(FindPad(padIndex), &TLayers::SetLayerSelected, layer, isSelected);
}

void TMasterEffect::ResetLayerSelections(int padIndex)
{
    OnLayers(FindPad(padIndex), &TLayers::ResetSelections);
}

void TMasterEffect::MoveLayer(int padIndex, int oldLayer, int newLayer)
{
    OnLayers(FindPad(padIndex), &TLayers::MoveLayer, oldLayer, newLayer);
}

// This call names one layer only. Clearing up overlaps with other layers is an edit of its own,
// RemoveVelocityOverlaps.
void TMasterEffect::SetVelocityRange(int padIndex, int layer, engine::TRangeItem range)
{
    OnLayers(FindPad(padIndex), &TLayers::SetVelocityRange, layer, range);
}

// Writes a default-constructed set, so TVelocityRanges itself decides what the reset state is.
void TMasterEffect::ResetVelocityRanges(int padIndex)
{
    OnLayers(FindPad(padIndex), &TLayers::SetVelocityRanges, engine::TVelocityRanges{});
}

void TMasterEffect::SplitVelocityRanges(int padIndex)
{
    OnLayers(FindPad(padIndex), &TLayers::SplitVelocityRanges);
}

void TMasterEffect::RemoveVelocityOverlaps(int padIndex)
{
    OnLayers(FindPad(padIndex), &TLayers::RemoveVelocityOverlaps);
}

// Takes no ranges from the caller; the layer manager supplies the data to paste.
void TMasterEffect::PasteVelocityRanges(int padIndex)
{
    OnLayers(FindPad(padIndex), &TLayers::PasteRangeData);
}

void TMasterEffect::SetLayerAmpEnvType(int padIndex, int layer, shared::TAmpEnvType type)
{
    OnLayerPar(FindLayer(padIndex, layer), &TPar::AmpEnvType, type);
}

void TMasterEffect::SetLayerAmpEnvIsOn(int padIndex, int layer, bool isOn)
{
    OnLayerPar(FindLayer(padIndex, layer), &TPar::AmpEnvIsOn, isOn);
}

void TMasterEffect::SetLayerPitchEnvIsOn(int padIndex, int layer, bool isOn)
{
    OnLayerPar(FindLayer(padIndex, layer), &TPar::PitchEnvIsOn, isOn);
}

// Only the flag is set: the sample is not rewritten here, and SamplesChanged is not called.
void TMasterEffect::SetLayerIsSampleReversed(int padIndex, int layer, bool isReversed)
{
    OnLayerPar(FindLayer(padIndex, layer), &TPar::IsSampleReversed, isReversed);
}

void TMasterEffect::SetLayerPhaseFlip(int padIndex, int layer, bool isFlipped)
{
    OnLayerPar(FindLayer(padIndex, layer), &TPar::PhaseFlip, isFlipped);
}

void TMasterEffect::SetLayerIsNormalised(int padIndex, int layer, bool isNormalised)
{
    OnLayerPar(FindLayer(padIndex, layer), &TPar::IsNormalised, isNormalised);
}

void TMasterEffect::SetLayerZoomLevel(int padIndex, int layer, float level)
{
    OnLayerPar(FindLayer(padIndex, layer), &TPar::ZoomLevel, level);
}

void TMasterEffect::SetLayerZoomOffset(int padIndex, int layer, float offset)
{
    OnLayerPar(FindLayer(padIndex, layer), &TPar::ZoomOffset, offset);
}

void TMasterEffect::SetLayerFramesInView(int padIndex, int layer, int first, int last)
{
    // Both ends are stored as one value, so a reader does not meet the first frame of one edit
    // with the last frame of another.
    OnLayerPar(FindLayer(padIndex, layer), &TPar::FramesInView, engine::TFramesInView{first, last});
}

// Loop points belong to the layer's Sample and not to its Parameters, so OnLayerPar cannot set
// them and the layer is tested here.
void TMasterEffect::SetLoopStart(int padIndex, int layer, int frame)
{
    if (const engine::TLayerRef found = FindLayer(padIndex, layer))
        found->Sample.SetLoopStart(frame);
}

void TMasterEffect::SetLoopEnd(int padIndex, int layer, int frame)
{
    if (const engine::TLayerRef found = FindLayer(padIndex, layer))
        found->Sample.SetLoopEnd(frame);
}

// Makes samples forget file names that point into the temporary folder. The files themselves are
// not touched.
void TMasterEffect::DetachTemporaryFiles()
{
    const std::string& temporaryFolder = shared::GetGlobals().Directories.TempDir;
    // Only files directly in the folder count: for a folder "temp", "temp/a.wav" loses its name
    // and "temp/kit/a.wav" keeps it. A name without a folder part is passed over before the
    // comparison.
    for (const TDrumPad& pad : fPads)
        for (const engine::TLayerRef& layer : pad.LayerManager().Snapshot().Slots)
            if (const std::string folder = platform::ExtractFileDir(layer->Sample.Filename());
                !folder.empty() && platform::IsSameFile(folder, temporaryFolder))
                layer->Sample.SetFilename({});
    // Called once after all pads, even when no name was changed.
    SamplesChanged();
}

} // namespace kestu::instrument
