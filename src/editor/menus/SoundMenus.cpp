// The menus that shape the sound of the selected pads.

#include "editor/EditorWindow.h"
#include "editor/commands/EditTargets.h"
#include "editor/commands/LayerCommands.h"
#include "editor/commands/PadCommands.h"
#include "editor/display/DisplayArea.h"
#include "editor/menus/ChoiceMenu.h"
#include "editor/menus/MenuBuilders.h"

namespace kestu::editor {

using namespace shared;
using forms::Separator;
using forms::TMenu;
using instrument::TMasterEffect;

namespace {

// The value is what SetPadFxType receives and what FxType is compared with, while the caption is
// only shown. "Lp" therefore appears as "Lp12", and changing a caption does no harm where changing
// a value would. The hidden entry keeps its place in the table without being offered.
constexpr TChoice<std::string_view> FxTypeChoices[] = {
    {"None", "None"}, {"Distortion", "Distortion"}, {"Lp", "Lp12"},
    {"Hp", "Hp12"},   {"RingMod", "Ring Mod"},      {.Value = "H Clip", .Caption = "Hard Clip", .Visible = false},
};

// Gives the mode to every selected pad. A mode without velocity ranges also brings back the sample
// display, so that a range editor does not stay open for a mode that has no use for it.
// DropFilesOnPad applies the same test after a drop.
forms::TMenuItem LayerModeItem(TEditorWindow& window, std::string caption, TLayerMode mode)
{
    const auto choose = [&window, mode] {
        ForSelectedPads(window.MasterEffect(), &TMasterEffect::SetLayerMode, mode);
        if (!UsesVelocityRanges(mode))
            window.DisplayArea().ShowLcdPanel(lcdSampleDisplay);
    };
    return {std::move(caption), choose};
}

// Only the caption varies between callers with the play mode. The stored type is the one passed
// in.
forms::TMenuItem AmpEnvTypeItem(TEditorWindow& window, std::string caption, TAmpEnvType type)
{
    const auto choose = [&window, type] {
        window.EditContext = ecNone;
        SetTargetsAmpEnvType(window.MasterEffect(), type);
    };
    return {std::move(caption), choose};
}

} // namespace

// The mode items carry no mark. The last item is enabled from the mode at build time, for any mode
// but lmSingle, so the menu must be rebuilt after a mode change.
TMenu ModeSelectMenu(TEditorWindow& window)
{
    return {
        LayerModeItem(window, "Single", lmSingle),
        LayerModeItem(window, "Velocity", lmVelocity),
        Separator(),
        LayerModeItem(window, "Round Robin", lmRoundRobin),
        LayerModeItem(window, "Random", lmRandom),
        LayerModeItem(window, "Layer Tight", lmLayerTight),
        LayerModeItem(window, "Layer Loose", lmLayerLoose),
        Separator(),
        {.Caption = "Edit Velocity Ranges",
         .OnClick = [&window] { window.DisplayArea().EditVelocityRanges(); },
         .Enabled = window.MasterEffect().SelectedPad().LayerManager().LayerMode() != lmSingle},
    };
}

TMenu FilterTypeMenu(TEditorWindow& window)
{
    TMasterEffect& effect = window.MasterEffect();
    // The mark comes from the selected pad alone, but the choice goes to all selected pads.
    return ChoiceItems(FxTypeChoices, effect.SelectedPad().FxType(), [&effect](std::string_view type) {
        ForSelectedPads(effect, &TMasterEffect::SetPadFxType, type);
    });
}

TMenu AmpEnvTypeMenu(TEditorWindow& window)
{
    // A one-shot pad gets captions without the release stage: aeAHDR reads "AHD" instead of
    // "AHDR". The choice sets the same type either way.
    const bool isReleased = window.MasterEffect().SelectedPad().PlayMode() != pmOneShot;
    return {
        AmpEnvTypeItem(window, isReleased ? "AHDR - Attack Hold Decay Release" : "AHD - Attack Hold Decay", aeAHDR),
        AmpEnvTypeItem(window, isReleased ? "ADSR - Attack Decay Sustain Release" : "ADS - Attack Decay Sustain",
                       aeADSR),
    };
}

TMenu VelocityRangeOptions(TEditorWindow& window)
{
    TMasterEffect& effect = window.MasterEffect();
    // The pad is fixed when the menu is built, and the first four actions keep to it. Paste looks
    // up the selection on the click instead, so ranges copied from one pad can go to several.
    const int pad = effect.PadSelected();
    return {
        {"Split", [&effect, pad] { effect.SplitVelocityRanges(pad); }},
        {"Remove Overlaps", [&effect, pad] { effect.RemoveVelocityOverlaps(pad); }},
        {"Reset All", [&effect, pad] { effect.ResetVelocityRanges(pad); }},
        {"Copy Ranges", [&effect, pad] { effect.Pads()[pad].LayerManager().CopyRangeData(); }},
        {"Paste Ranges", [&effect] { ForSelectedPads(effect, &TMasterEffect::PasteVelocityRanges); }},
    };
}

} // namespace kestu::editor
