/*
 * Turns knob positions from 0 to 1 into settings of pads and layers, and settings back into
 * positions and display text. SetKestuPar changes one given pad or layer, and SetKestuParAuto
 * whatever is selected; both clamp the value and pass it to SetPadPar or SetLayerPar, which handle
 * the special kinds and leave the rest to the knob mapping. The host's calls look up an index in
 * fKestuParameters and take the same path. Marker edits are remembered in fSamplePointLastEdited,
 * which a later zoom centres on.
 */
#include "instrument/MasterEffect.h"

#include "instrument/KnobMapping.h"
#include "platform/system/Numbers.h"
#include "shared/TextUtils.h"

#include <algorithm>
#include <stdexcept>

namespace kestu::instrument {

using engine::TDrumPad;
using engine::TLayerData;

namespace {

// The middle of the wheel is no bend. With pb6Tones, 0 gives -6, 0.5 gives 0 and 1 gives 6;
// pb12Tones doubles that.
float BendInSemitones(TPitchBendLink link, float value)
{
    switch (link) {
    case pb6Tones: return 12 * value - 6;
    case pb12Tones: return 24 * value - 12;
    default: return 0;
    }
}

/// The kinds that belong to the one waveform that the editor shows.
bool IsWaveformKind(TParName par)
{
    // Relies on start, end, scroll and zoom standing together in TParName. A kind inserted between
    // them would count as one of these.
    return par >= pnSampleStart && par <= pnSampleZoom;
}

/// A marker's knob spans the frames in view, which are all of them until the editor has shown the layer.
int MarkerFrame(const TLayerData& layer, float value)
{
    auto [first, last] = layer.Parameters.FramesInView.Get();
    if (last <= first) {
        first = 0;
        last = layer.Sample.SampleFrames() - 1;
    }
    return platform::Round(static_cast<double>(value) * (last - first)) + first + 1;
}

// Gives the marker's place as a fraction of the sample: frame 250 of 1000 is 0.25. Until a marker
// has been edited, the earlier of the two is used, whichever that is.
float ZoomCentre(const audio::TAbSampleClass& sample, TSamplePointLastEdited lastEdited)
{
    // Without frames there is nothing to centre on, and the division below would be by zero.
    if (sample.SampleFrames() == 0)
        return 0;
    int marker = std::min(sample.LoopStart(), sample.LoopEnd());
    if (lastEdited != spNone)
        marker = lastEdited == spStart ? sample.LoopStart() : sample.LoopEnd();
    return static_cast<float>(static_cast<double>(marker) / sample.SampleFrames());
}

double DisplayedNumber(const TDrumPad& pad, TParName par)
{
    switch (par) {
    case pnPadPitch: return pad.Pitch();
    // A stored range of 0 to 1 is shown as -100 to 100, so 0.75 reads 50. Pitch is shown as
    // stored.
    case pnPadVolume: return pad.Volume() * 200.0 - 100;
    case pnPadBalance: return pad.Balance() * 200.0 - 100;
    case pnFxParOne: return pad.FxParOne() * 100.0;
    case pnFxParTwo: return pad.FxParTwo() * 100.0;
    default: return GetPadKnob(pad, par) * 100.0;
    }
}

double DisplayedNumber(const engine::TLayerPar& layer, TParName par)
{
    switch (par) {
    case pnSamplePitch: return layer.SamplePitch;
    case pnSampleBalance: return layer.SamplePan() * 200.0 - 100;
    default: return GetLayerKnob(layer, par) * 100.0;
    }
}

} // namespace

void TMasterEffect::SetKestuPar(int padIndex, int layerIndex, TParName par, float value)
{
    if (IsLayerKind(par)) {
        // An index that finds no layer, or no pad below, leaves everything unchanged. The
        // reference is held until the setting is written.
        if (const engine::TLayerRef layer = FindLayer(padIndex, layerIndex))
            SetLayerPar(*layer, par, platform::ClampToUnit(value));
    } else if (TDrumPad* pad = FindPad(padIndex)) {
        SetPadPar(*pad, par, platform::ClampToUnit(value));
    }
}

void TMasterEffect::SetPadPar(TDrumPad& pad, TParName par, float value)
{
    // Outputs are chosen in pairs, counted from 0. With 8 outputs the last pair is 3, so a value
    // of 1 selects pair 3.
    const int lastPair = NumOutputs() / 2 - 1;
    switch (par) {
    case pnGlobalPitch: pad.SetGlobalPitch(BendInSemitones(PitchBendLink(), value)); break;
    // Unless the mod wheel is linked to volume, the global volume is put at 1 whatever the value.
    case pnGlobalVolume: pad.SetGlobalVolume(ModWheelLink() == mwVolume ? value : 1); break;
    case pnPadOutputSelector: pad.SetCurOutput(platform::Round(static_cast<double>(value) * lastPair)); break;
    default: SetPadKnob(pad, par, value);
    }
}

void TMasterEffect::SetLayerPar(TLayerData& layer, TParName par, float value)
{
    switch (par) {
    case pnSampleStart:
        layer.Sample.SetLoopStart(MarkerFrame(layer, value));
        fSamplePointLastEdited = spStart;
        break;
    case pnSampleEnd:
        layer.Sample.SetLoopEnd(MarkerFrame(layer, value));
        fSamplePointLastEdited = spEnd;
        break;
    case pnSampleScroll: layer.Parameters.ZoomOffset = value; break;
    case pnSampleZoom:
        // Zooming moves the view to the marker, replacing any earlier scroll position.
        layer.Parameters.ZoomOffset = ZoomCentre(layer.Sample, fSamplePointLastEdited);
        layer.Parameters.ZoomLevel = value;
        break;
    default: SetLayerKnob(layer.Parameters, par, value);
    }
    if (IsWaveformKind(par))
        fSampleDisplayNeedsUpdate = true;
}

float TMasterEffect::GetKestuPar(int padIndex, int layerIndex, TParName par) const
{
    if (IsLayerKind(par)) {
        const engine::TLayerRef layer = FindLayer(padIndex, layerIndex);
        return layer ? platform::ClampToUnit(GetLayerKnob(layer->Parameters, par)) : 0;
    }
    const TDrumPad* pad = FindPad(padIndex);
    return pad ? platform::ClampToUnit(GetPadKnob(*pad, par)) : 0;
}

bool TMasterEffect::SetKestuParAuto(TParName par, float value, TNoteThread thread)
{
    // For a pad's kind the layer is ignored. The loop below may then call this several times for
    // one pad, which merely sets the same value again.
    const auto set = [&](int padIndex, const engine::TLayerManager& layers, int layer,
                         const engine::TLayerManager::THold& held) {
        if (IsLayerKind(par))
            SetLayerPar(*layers.GetLayerData(layer, held), par, platform::ClampToUnit(value));
        else
            SetPadPar(fPads[padIndex], par, platform::ClampToUnit(value));
    };
    // With several pads selected, the editor shows all of their layers as selected.
    const auto setLayersOf = [&](int padIndex, bool all) {
        const engine::TLayerManager& layers = fPads[padIndex].LayerManager();
        // The audio thread must not wait, so it only tries for the hold, and false tells the
        // caller that this pad was not set.
        const auto held = thread == ntAudioThread ? layers.TryHold() : layers.Hold();
        if (!held)
            return false;
        // Waveform kinds go to the layer on show. Other kinds go to the selected layers, or to the
        // first one if none is selected.
        if (IsWaveformKind(par)) {
            set(padIndex, layers, layers.LayerIndex(held), held);
        } else if (layers.SelectedCount(held) == 0) {
            set(padIndex, layers, 0, held);
        } else {
            for (int layer = 0; layer < layers.SampleCount(); ++layer)
                if (all || layers.GetLayerSelected(layer, held))
                    set(padIndex, layers, layer, held);
        }
        return true;
    };

    const int selected = PadSelected();
    if (IsWaveformKind(par) || PadMultiSelectCount() == 1)
        return setLayersOf(selected, false);
    bool setAll = true;
    // The call stands before `&& setAll`, so the remaining pads are still set after one has
    // failed.
    for (int i = 0; i < shared::PadCount; ++i)
        if (fPads[i].IsMultiSelected())
            setAll = setLayersOf(i, true) && setAll;
    return setAll;
}

void TMasterEffect::SetParameterToDefault(int padIndex, int layerIndex, TParName par)
{
    // A kind without a default is a caller's error and throws before anything is changed.
    const std::optional<float> value = DefaultKnobValue(par);
    if (!value)
        throw std::invalid_argument("Unexpected Parameter");
    SetKestuPar(padIndex, layerIndex, par, *value);
}

std::string TMasterEffect::GetKestuParDisplay(int padIndex, int layerIndex, TParName par) const
{
    // Stays 0, and is shown as such, if the pad or layer is not found.
    double number = 0;
    if (IsLayerKind(par)) {
        if (const engine::TLayerRef layer = FindLayer(padIndex, layerIndex))
            number = DisplayedNumber(layer->Parameters, par);
    } else if (const TDrumPad* pad = FindPad(padIndex)) {
        number = DisplayedNumber(*pad, par);
    }
    return shared::IntToString(platform::Round(number));
}

void TMasterEffect::setParameter(int index, float value)
{
    const TKestuPar& entry = fKestuParameters.Parameter(index);
    SetKestuPar(entry.PadIndex, NoLayer, entry.ParType, value);
}

float TMasterEffect::getParameter(int index) const
{
    const TKestuPar& entry = fKestuParameters.Parameter(index);
    return GetKestuPar(entry.PadIndex, NoLayer, entry.ParType);
}

std::string TMasterEffect::GetParName(int index) const
{
    const TKestuPar& entry = fKestuParameters.Parameter(index);
    // Pads are numbered from one with two digits: pad index 0 and the name "Pitch" give "01
    // Pitch".
    return entry.PadIndex == NoPad ? entry.Name : shared::IntToStrZeroPad(entry.PadIndex + 1, 2) + " " + entry.Name;
}

std::string TMasterEffect::GetParUnits(int index) const
{
    return fKestuParameters.Parameter(index).Units;
}

std::string TMasterEffect::GetParDisplay(int index) const
{
    const TKestuPar& entry = fKestuParameters.Parameter(index);
    return GetKestuParDisplay(entry.PadIndex, NoLayer, entry.ParType);
}

} // namespace kestu::instrument
