#pragma once

#include "editor/skin/SkinConfig.h"
#include "instrument/ParName.h"

#include <span>

namespace kestu::editor {

/// The rows in which knobs stand: under the pad grid, and the sections of the two control panels.
enum TKnobRow { krPad, krAmpEnv, krPitchEnv, krSample, krVelocity, krHumanise };

/// What one knob edits, where it stands and what it is called.
struct TKnobBinding {
    int Tag;
    instrument::TParName Kind;
    TKnobRow Row;
    int Left;
    TKnobInfo TKnobs::*Images;
    const char* Name;
    const char* LabelName;
    const char* Caption;
    /// For the status line. An amplitude-envelope knob adds the name of its stage.
    const char* Description;
};

/// Row by row, from the left.
std::span<const TKnobBinding> KnobBindings();

/// A stage of the amplitude envelope.
struct TEnvelopeStage {
    instrument::TParName Kind;
    const char* Name;
};

/// The stage that one of the four amplitude-envelope knobs edits in an envelope of this type.
TEnvelopeStage StageOfKnob(instrument::TParName envKnob, shared::TAmpEnvType type);

} // namespace kestu::editor
