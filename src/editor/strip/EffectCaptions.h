#pragma once

#include <string_view>

namespace kestu::editor {

/// What the effect button and the labels of the two effect knobs say for one type of effect.
struct TEffectCaptions {
    std::string_view FxType;
    const char* Button;
    const char* FirstKnob;
    const char* SecondKnob;
};

const TEffectCaptions& CaptionsOfEffect(std::string_view fxType);

} // namespace kestu::editor
