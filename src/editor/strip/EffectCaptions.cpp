/*
 * Looks up the captions for a type of effect in a fixed table, by exact name.
 */
#include "editor/strip/EffectCaptions.h"

namespace kestu::editor {

// The answer refers to static data, so it stays valid after fxType is gone.
const TEffectCaptions& CaptionsOfEffect(std::string_view fxType)
{
    static constexpr TEffectCaptions Known[] = {{"Distortion", "Dist", "Shape", "Bits"},
                                                {"Lp", "Lp", "Freq", "Res"},
                                                {"Hp", "Hp", "Freq", "Res"},
                                                {"RingMod", "Ring", "Freq", "Depth"},
                                                {"H Clip", "Clip", "Boost", "Gain"},
                                                {"Vst", "Vst", "", ""},
                                                {"None", "None", "", ""}};
    static constexpr TEffectCaptions Unknown{"", "Err", "", ""};
    for (const TEffectCaptions& captions : Known)
        if (captions.FxType == fxType)
            return captions;
    // A type outside the table shows "Err" on the button and leaves both knob labels blank.
    return Unknown;
}

} // namespace kestu::editor
