#include "editor/knobs/KnobBindings.h"

namespace kestu::editor {

using namespace instrument;

namespace {

// clang-format off
constexpr TKnobBinding AllKnobBindings[] = {
    { 0, pnPadPitch,      krPad,      118, &TKnobs::Pitch,         "PitchKnob",         "LabelPitch",
      "Pitch",   "Pad Pitch"},
    { 1, pnPadVolume,     krPad,      155, &TKnobs::Volume,        "VolKnob",           "LabelVolume",
      "Vol",     "Pad Volume"},
    { 2, pnPadBalance,    krPad,      192, &TKnobs::Balance,       "BalKnob",           "LabelBalance",
      "Bal",     "Pad Balance"},
    { 9, pnFxParOne,      krPad,      255, &TKnobs::FxParOne,      "FxParOneKnob",      "LabelFxParOne",
      "Freq",    "Pad Fx Parameter One"},
    {10, pnFxParTwo,      krPad,      291, &TKnobs::FxParTwo,      "FxParTwoKnob",      "LabelFxParTwo",
      "Res",     "Pad Fx Parameter Two"},

    {19, pnEnvKnob1,      krAmpEnv,    12, &TKnobs::AKnob,         "AmpKnob1",          "LabelAmpKnob1",
      "Attack",  "Sample Amplitude Envelope"},
    {20, pnEnvKnob2,      krAmpEnv,    48, &TKnobs::HKnob,         "AmpKnob2",          "LabelAmpKnob2",
      "Hold",    "Sample Amplitude Envelope"},
    {21, pnEnvKnob3,      krAmpEnv,    84, &TKnobs::DKnob,         "AmpKnob3",          "LabelAmpKnob3",
      "Decay",   "Sample Amplitude Envelope"},
    {22, pnEnvKnob4,      krAmpEnv,   120, &TKnobs::RKnob,         "AmpKnob4",          "LabelAmpKnob4",
      "Release", "Sample Amplitude Envelope"},

    {24, pnSamplePitchL1, krPitchEnv,  12, &TKnobs::L1Knob,        "L1Knob",            "LabelL1",
      "L1",      "Sample Pitch Envelope - Initial Pitch Offset"},
    {25, pnSamplePitchT1, krPitchEnv,  48, &TKnobs::T1Knob,        "T1Knob",            "LabelT1",
      "T1",      "Sample Pitch Envelope - Initial Pitch Decay Time"},
    {26, pnSamplePitchL2, krPitchEnv,  84, &TKnobs::L2Knob,        "L2Knob",            "LabelL2",
      "L2",      "Sample Pitch Envelope - Second Pitch Offset"},
    {27, pnSamplePitchT2, krPitchEnv, 120, &TKnobs::T2Knob,        "T2Knob",            "LabelT2",
      "T2",      "Sample Pitch Envelope - Second Pitch Decay Time"},

    {28, pnSampleOffset,  krSample,    12, &TKnobs::SampleOffset,  "SampleOffsetKnob",  "LabelSampleOffset",
      "Delay",   "Sample Trigger Delay"},
    {29, pnSamplePitch,   krSample,    48, &TKnobs::SamplePitch,   "SamplePitchKnob",   "LabelSamplePitch",
      "Pitch",   "Sample Pitch"},
    {30, pnSampleVolume,  krSample,    84, &TKnobs::SampleVolume,  "SampleVolumeKnob",  "LabelSampleVolume",
      "Vol",     "Sample Volume"},
    {31, pnSampleBalance, krSample,   120, &TKnobs::SampleBalance, "SampleBalanceKnob", "LabelSampleBalance",
      "Bal",     "Sample Balance"},

    { 3, pnVelToAmp,      krVelocity,  23, &TKnobs::VelToOne,      "VelToAmpKnob",      "LabelVelToOne",
      "Amp",     "Velocity -> Amplitude"},
    { 4, pnVelToFxParOne, krVelocity,  64, &TKnobs::VelToTwo,      "VelToFxParOneKnob", "LabelVelToTwo",
      "Fx 1",    "Velocity -> Fx Parameter One"},
    { 5, pnVelToFxParTwo, krVelocity, 105, &TKnobs::VelToThree,    "VelToFxParTwoKnob", "LabelVelToThree",
      "Fx 2",    "Velocity -> Fx Parameter Two"},

    { 6, pnHumaniseVel,   krHumanise,  23, &TKnobs::HumaniseOne,   "HumaniseVelKnob",   "LabelHumaniseOne",
      "Vel",     "Randomise Trigger Velocity"},
    { 7, pnHumaniseTime,  krHumanise,  64, &TKnobs::HumaniseTwo,   "HumaniseTimeKnob",  "LabelHumaniseTwo",
      "Time",    "Randomise Sample Trigger Delay"},
    { 8, pnHumanisePitch, krHumanise, 105, &TKnobs::HumaniseThree, "HumanisePitchKnob", "LabelHumaniseThree",
      "Pitch",   "Randomise Sample Pitch"},
};
// clang-format on

constexpr TEnvelopeStage AhdrStages[] = {
    {pnSampleAttack, "Attack"}, {pnSampleHold, "Hold"}, {pnSampleDecay, "Decay"}, {pnSampleRelease, "Release"}};
constexpr TEnvelopeStage AdsrStages[] = {
    {pnSampleAttack, "Attack"}, {pnSampleDecay, "Decay"}, {pnSampleSustain, "Sustain"}, {pnSampleRelease, "Release"}};

} // namespace

std::span<const TKnobBinding> KnobBindings()
{
    return AllKnobBindings;
}

TEnvelopeStage StageOfKnob(TParName envKnob, shared::TAmpEnvType type)
{
    return (type == shared::aeADSR ? AdsrStages : AhdrStages)[envKnob - pnEnvKnob1];
}

} // namespace kestu::editor
