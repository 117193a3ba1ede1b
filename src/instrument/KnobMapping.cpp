/*
 * Translates knob values to pad and layer settings and back through constant tables, whose rows
 * pair a kind with the setting it drives and a law of conversion. The setters run the law's
 * ToSetting and store the result; the getters read the setting and run ToKnob, so both directions
 * share one row. Kinds without a row, such as the switches and the balance of a layer, are dealt
 * with after the lookup has failed. Nothing here clamps a value or keeps state between calls.
 */
#include "instrument/KnobMapping.h"

#include <algorithm>
#include <cmath>

namespace kestu::instrument {

using engine::TDrumPad;
using engine::TLayerPar;

namespace {

/// A law from a knob's value to a setting's, and its inverse.
struct TKnobLaw {
    float (*ToSetting)(float knob);
    float (*ToKnob)(float setting);
};

/// Two straight lines that meet at (kneeX, kneeY) on the way from (0, 0) to (1, 1).
float BentLine(double x, double kneeX, double kneeY)
{
    // Both parts give kneeY at the knee, so the curve has no jump. kneeX must lie strictly between
    // 0 and 1, or a division by zero can result. Swapping kneeX and kneeY gives the inverse, as
    // Tapered does: 0.65 becomes 0.1 + 0.35 / 0.7 * 0.9 = 0.55, and 0.55 comes back as 0.65.
    return static_cast<float>(x <= kneeX ? x / kneeX * kneeY : kneeY + (x - kneeX) / (1 - kneeX) * (1 - kneeY));
}

constexpr TKnobLaw Plain{[](float v) { return v; }, [](float x) { return x; }};
constexpr TKnobLaw Gain{[](float v) { return 2 * v; }, [](float x) { return x / 2; }};
constexpr TKnobLaw Bipolar{[](float v) { return 2 * v - 1; }, [](float x) { return (x + 1) / 2; }};
// The range is -12 to 12 with 0 at the middle of the knob; 0.75 gives 6.
constexpr TKnobLaw Semitones{[](float v) { return 24 * v - 12; }, [](float x) { return (x + 12) / 24; }};
// Half the knob gives 0.25, which leaves more travel for low settings. A negative setting has no
// knob value, since its square root is NaN.
constexpr TKnobLaw Squared{[](float v) { return v * v; }, [](float x) { return std::sqrt(x); }};
/// The lower 30 % of the knob covers the first tenth of the range.
constexpr TKnobLaw Tapered{[](float v) { return BentLine(v, 0.3, 0.1); },
                           [](float x) { return BentLine(x, 0.1, 0.3); }};

struct TPadKnob {
    TParName Kind;
    float (TDrumPad::*Get)() const;
    void (TDrumPad::*Set)(float);
    TKnobLaw Law;
};

// FindKnob stops at the first match, so a second row for the same kind would have no effect.
constexpr TPadKnob PadKnobs[] = {
    {pnPadPitch, &TDrumPad::Pitch, &TDrumPad::SetPitch, Semitones},
    {pnPadVolume, &TDrumPad::Volume, &TDrumPad::SetVolume, Gain},
    {pnPadBalance, &TDrumPad::Balance, &TDrumPad::SetBalance, Plain},
    {pnVelToAmp, &TDrumPad::VelToAmp, &TDrumPad::SetVelToAmp, Plain},
    {pnVelToFxParOne, &TDrumPad::VelToFxParOne, &TDrumPad::SetVelToFxParOne, Plain},
    {pnVelToFxParTwo, &TDrumPad::VelToFxParTwo, &TDrumPad::SetVelToFxParTwo, Plain},
    {pnHumanisePitch, &TDrumPad::HumanisePitchAmount, &TDrumPad::SetHumanisePitchAmount, Plain},
    {pnHumaniseTime, &TDrumPad::HumaniseTimeAmount, &TDrumPad::SetHumaniseTimeAmount, Plain},
    {pnHumaniseVel, &TDrumPad::HumaniseVelocityAmount, &TDrumPad::SetHumaniseVelocityAmount, Plain},
    {pnFxParOne, &TDrumPad::FxParOne, &TDrumPad::SetFxParOne, Squared},
    {pnFxParTwo, &TDrumPad::FxParTwo, &TDrumPad::SetFxParTwo, Squared},
};

struct TLayerKnob {
    TParName Kind;
    shared::TRelaxed<float> TLayerPar::*Setting;
    TKnobLaw Law;
};

constexpr TLayerKnob LayerKnobs[] = {
    {pnSampleAttack, &TLayerPar::AmpAttack, Tapered},
    {pnSampleHold, &TLayerPar::AmpHold, Tapered},
    {pnSampleDecay, &TLayerPar::AmpDecay, Tapered},
    {pnSampleSustain, &TLayerPar::AmpSustain, Plain},
    {pnSampleRelease, &TLayerPar::AmpRelease, Tapered},
    {pnSamplePitchL1, &TLayerPar::L1, Bipolar},
    {pnSamplePitchL2, &TLayerPar::L2, Bipolar},
    {pnSamplePitchT1, &TLayerPar::T1, Plain},
    {pnSamplePitchT2, &TLayerPar::T2, Plain},
    {pnSampleOffset, &TLayerPar::SampleOffset, Tapered},
    {pnSamplePitch, &TLayerPar::SamplePitch, Semitones},
    {pnSampleVolume, &TLayerPar::SampleVolume, Gain},
};

// These rows reach settings that LayerKnobs also drives, partly under another law. An AmpAttack of
// 0.25 reads 0.5 through pnEnvKnob1 here, but about 0.42 through pnSampleAttack.
constexpr TLayerKnob AhdrKnobs[] = {
    {pnEnvKnob1, &TLayerPar::AmpAttack, Squared},
    {pnEnvKnob2, &TLayerPar::AmpHold, Tapered},
    {pnEnvKnob3, &TLayerPar::AmpDecay, Tapered},
    {pnEnvKnob4, &TLayerPar::AmpRelease, Tapered},
};

constexpr TLayerKnob AdsrKnobs[] = {
    {pnEnvKnob1, &TLayerPar::AmpAttack, Plain},
    {pnEnvKnob2, &TLayerPar::AmpDecay, Plain},
    {pnEnvKnob3, &TLayerPar::AmpSustain, Plain},
    {pnEnvKnob4, &TLayerPar::AmpRelease, Tapered},
};

template <typename TKnob, std::size_t Count>
const TKnob* FindKnob(const TKnob (&knobs)[Count], TParName par)
{
    for (const TKnob& knob : knobs)
        if (knob.Kind == par)
            return &knob;
    return nullptr;
}

// What an envelope knob drives depends on the layer's current envelope type: pnEnvKnob2 is
// AmpDecay under aeADSR and AmpHold under any other type. The type is read anew on each call, so
// the same kind can lead to another setting after the type changes.
const TLayerKnob* FindLayerKnob(const TLayerPar& layer, TParName par)
{
    const TLayerKnob* envelopeKnob = FindKnob(layer.AmpEnvType == shared::aeADSR ? AdsrKnobs : AhdrKnobs, par);
    return envelopeKnob ? envelopeKnob : FindKnob(LayerKnobs, par);
}

bool IsSwitchedOn(float knob)
{
    return knob >= 0.5f;
}

} // namespace

// Depends on the order of the enumerators in TParName: a kind inserted between these two bounds
// counts as a layer kind.
bool IsLayerKind(TParName par)
{
    return par >= pnSampleAttack && par <= pnPitchEnvIsOn && par != pnNotAssigned;
}

// These are knob values, not settings: 0.5 stands for 0 semitones with pnPadPitch, a factor of 1
// with pnPadVolume and 0.25 with pnFxParOne, whose law squares it. Kinds not listed, such as the
// switches and the four envelope knobs, have no default and give nullopt.
std::optional<float> DefaultKnobValue(TParName par)
{
    switch (par) {
    case pnGlobalVolume:
    case pnVelToAmp:
    case pnSampleHold:
    case pnSampleSustain: return 1.0f;

    case pnVelToFxParOne:
    case pnVelToFxParTwo:
    case pnHumanisePitch:
    case pnHumaniseTime:
    case pnHumaniseVel:
    case pnSampleAttack:
    case pnSampleOffset:
    case pnNotAssigned: return 0.0f;

    case pnGlobalPitch:
    case pnPadPitch:
    case pnPadVolume:
    case pnPadBalance:
    case pnFxParOne:
    case pnFxParTwo:
    case pnSampleDecay:
    case pnSampleRelease:
    case pnSamplePitchL1:
    case pnSamplePitchL2:
    case pnSamplePitchT1:
    case pnSamplePitchT2:
    case pnSamplePitch:
    case pnSampleVolume:
    case pnSampleBalance: return 0.5f;

    default: return std::nullopt;
    }
}

void SetPadKnob(TDrumPad& pad, TParName par, float value)
{
    // The parentheses around the member pointer are needed, because a call binds tighter than the
    // .* operator.
    if (const TPadKnob* knob = FindKnob(PadKnobs, par))
        (pad.*knob->Set)(knob->Law.ToSetting(value));
    else if (par == pnPadMute)
        pad.SetIsMute(IsSwitchedOn(value));
    else if (par == pnPadSolo)
        pad.SetIsSolo(IsSwitchedOn(value));
}

void SetLayerKnob(TLayerPar& layer, TParName par, float value)
{
    if (const TLayerKnob* knob = FindLayerKnob(layer, par))
        layer.*knob->Setting = knob->Law.ToSetting(value);
    else if (par == pnSampleBalance)
        layer.SetSamplePan(value);
    else if (par == pnAmpEnvIsOn)
        layer.AmpEnvIsOn = IsSwitchedOn(value);
    else if (par == pnPitchEnvIsOn)
        layer.PitchEnvIsOn = IsSwitchedOn(value);
}

// Global pitch and volume come back as the pad reports them, with no law applied, and SetPadKnob
// has no branch that sets them.
float GetPadKnob(const TDrumPad& pad, TParName par)
{
    if (const TPadKnob* knob = FindKnob(PadKnobs, par))
        return knob->Law.ToKnob((pad.*knob->Get)());
    switch (par) {
    case pnGlobalPitch: return pad.GlobalPitch();
    case pnGlobalVolume: return pad.GlobalVolume();
    default: return 0;
    }
}

float GetLayerKnob(const TLayerPar& layer, TParName par)
{
    if (const TLayerKnob* knob = FindLayerKnob(layer, par))
        return knob->Law.ToKnob(layer.*knob->Setting);
    switch (par) {
    case pnSampleBalance: return layer.SamplePan();
    // A switch reads back as 0 or 1, not as the value that set it: after 0.7 it reads 1.
    case pnAmpEnvIsOn: return layer.AmpEnvIsOn ? 1 : 0;
    case pnPitchEnvIsOn: return layer.PitchEnvIsOn ? 1 : 0;
    default: return 0;
    }
}

} // namespace kestu::instrument
