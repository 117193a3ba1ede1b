/*
 * Reads a setting of the selected pad or its current layer and scales the stored number to the
 * unit that the kind is shown in. Kinds without a case of their own are read through the effect
 * and shown as a whole number, multiplied by a hundred.
 */
#include "editor/knobs/KnobValueText.h"

#include "platform/system/Numbers.h"

namespace kestu::editor {

using namespace instrument;

std::string KnobValueText(TMasterEffect& effect, TParName kind)
{
    const auto whole = [](double value) { return std::to_string(platform::Round(value)); };
    const auto semitones = [](double value) { return platform::FloatToStrFixed(value, 2); };
    const engine::TDrumPad& pad = effect.SelectedPad();
    const std::shared_ptr<const engine::TLayerPar> layer = pad.CurLayerPar();
    switch (kind) {
    case pnPadPitch: return semitones(pad.Pitch());
    case pnPadVolume: return whole(pad.Volume() * 100.0) + "%";
    // The middle reads as 0: a stored 0.5 gives 0.5 * 200 - 100 = 0, and 0.25 gives -50.
    case pnPadBalance: return whole(pad.Balance() * 200.0 - 100);
    case pnFxParOne: return whole(pad.FxParOne() * 100.0);
    case pnFxParTwo: return whole(pad.FxParTwo() * 100.0);
    // A stored 1.0 stands for twelve semitones, so 0.5 reads as 6.
    case pnSamplePitchL1: return semitones(layer->L1 * 12.0);
    case pnSamplePitchL2: return semitones(layer->L2 * 12.0);
    case pnSamplePitchT1: return whole(layer->T1 * 100.0);
    case pnSamplePitchT2: return whole(layer->T2 * 100.0);
    case pnSampleOffset: return whole(layer->SampleOffset * 500.0) + "ms";
    case pnSamplePitch: return semitones(layer->SamplePitch);
    case pnSampleVolume: return whole(layer->SampleVolume * 100.0) + "%";
    case pnSampleBalance: return whole(layer->SamplePan() * 200.0 - 100);
    default: return whole(effect.GetKestuPar(effect.PadSelected(), pad.LayerIndex(), kind) * 100.0);
    }
}

} // namespace kestu::editor
