#pragma once

namespace kestu::instrument {

/// The kinds of setting that a knob, the host or a MIDI controller can change. MIDI maps hold these ordinals.
enum TParName : int {
    // Of a pad.
    pnGlobalPitch,
    pnGlobalVolume,
    pnPadPitch,
    pnPadVolume,
    pnPadBalance,
    pnVelToAmp,
    pnVelToFxParOne,
    pnVelToFxParTwo,
    pnHumanisePitch,
    pnHumaniseTime,
    pnHumaniseVel,
    pnFxParOne,
    pnFxParTwo,
    // Of a layer.
    pnSampleAttack,
    pnSampleHold,
    pnSampleDecay,
    pnSampleSustain,
    pnSampleRelease,
    pnEnvKnob1,
    pnEnvKnob2,
    pnEnvKnob3,
    pnEnvKnob4,
    pnSamplePitchL1,
    pnSamplePitchL2,
    pnSamplePitchT1,
    pnSamplePitchT2,
    pnSampleOffset,
    pnSamplePitch,
    pnSampleVolume,
    pnSampleBalance,
    pnSampleStart,
    pnSampleEnd,
    pnSampleScroll,
    pnSampleZoom,

    pnNotAssigned,

    // Of a layer.
    pnAmpEnvIsOn,
    pnPitchEnvIsOn,
    // Of a pad.
    pnPadMute,
    pnPadSolo,
    pnPadOutputSelector
};

inline constexpr int ParNameCount = pnPadOutputSelector + 1;

static_assert(pnNotAssigned == 34 && ParNameCount == 40);

/// As a pad or layer index: none.
inline constexpr int NoPad = -1;
inline constexpr int NoLayer = -1;

} // namespace kestu::instrument
