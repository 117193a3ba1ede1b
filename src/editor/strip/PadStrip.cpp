/*
 * Shows the state of the selected pad in three buttons and three labels, and turns clicks on them
 * into engine calls or menus. The constructor makes the controls on the main page and wires their
 * handlers once. The handlers ask for the pad and the menus at the time of the click, so they need
 * no rewiring when the selection changes. Refresh copies the engine's state into the controls, and
 * a click on mute or solo ends with it.
 */
#include "editor/strip/PadStrip.h"

#include "editor/EditorWindow.h"
#include "editor/menus/Menus.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"
#include "editor/strip/EffectCaptions.h"

namespace kestu::editor {

using namespace controls;
using namespace instrument;

TPadStrip::TPadStrip(TEditorWindow& window)
    : TRegion(window), fMuteButton(window.MainPage().AddAt<TVstAnimationButton>(17, 262, 40, 16, "Mute")),
      fSoloButton(window.MainPage().AddAt<TVstAnimationButton>(61, 262, 40, 16, "Solo")),
      fFilterTypeButton(window.MainPage().AddAt<TVstAnimationButton>(283, 262, 40, 16, "none")),
      fLabelCut(window.MainPage().AddAt<TVstLabel>(21, 289, 31, 16)),
      fLabelCutBy(window.MainPage().AddAt<TVstLabel>(52, 289, 47, 16, "", forms::taRightJustify)),
      fLabelOutput(window.MainPage().AddAt<TVstLabel>(17, 315, 84, 16, "", forms::taCenter))
{
    fMuteButton.Name = "MuteButton";
    fSoloButton.Name = "SoloButton";
    fFilterTypeButton.Name = "FilterTypeButton";
    fLabelCut.Name = "LabelCut";
    fLabelCutBy.Name = "LabelCutBy";
    fLabelOutput.Name = "LabelOutput";
    SetUpSwitch(fMuteButton, pnPadMute, "Mute all selected Pads");
    SetUpSwitch(fSoloButton, pnPadSolo, "Solo all selected Pads");
    SetUpMenuOpeners();
}

void TPadStrip::SetUpSwitch(TVstAnimationButton& button, TParName kind, const std::string& description)
{
    button.OnMouseDown = [this, kind](const TMouseEvent& event) { SwitchMouseDown(kind, event); };
    // The controller is asked for whenever the mouse enters, so the text follows later MIDI
    // assignments. With controller 7 it ends in "[Midi CC: 7]".
    Window.StatusLine().Describe(button, [this, kind, description] {
        const int controller = MasterEffect.MidiManager().HasParBeenAutomated(kind);
        return controller == NoController ? description
                                          : description + "   [Midi CC: " + std::to_string(controller) + "]";
    });
}

// Either button of the mouse ends MIDI learn and records the pad and the switch as the last
// parameter, before a menu opens or the pad changes. A left click with a kind other than pnPadSolo
// counts as mute.
void TPadStrip::SwitchMouseDown(TParName kind, const TMouseEvent& event)
{
    const int pad = MasterEffect.PadSelected();
    Window.EditContext = ecNone;
    MasterEffect.MidiManager().SetMidiLearnOn(false);
    MasterEffect.MidiManager().SetLastPar(pad, kind);
    if (event.Button == platform::mbRight)
        Window.Menus().ShowKnobMenu(kind, false);
    else if (event.Button == platform::mbLeft && kind == pnPadSolo)
        MasterEffect.SoloPad(pad);
    else if (event.Button == platform::mbLeft)
        MasterEffect.MutePad(pad);
    Refresh();
}

void TPadStrip::SetUpMenuOpeners()
{
    // Makes a handler that opens the given menu whichever mouse button is pressed. The output
    // label has a handler of its own because its left and right buttons open different menus.
    const auto opens = [this](void (TMenus::*show)()) {
        return [this, show](const TMouseEvent&) {
            Window.EditContext = ecNone;
            (Window.Menus().*show)();
        };
    };
    fFilterTypeButton.OnMouseDown = opens(&TMenus::ShowFilterTypeMenu);
    fLabelCut.OnMouseDown = opens(&TMenus::ShowSelectCutGroupMenu);
    fLabelCutBy.OnMouseDown = opens(&TMenus::ShowSelectCutByGroupMenu);
    fLabelOutput.OnMouseDown = [this](const TMouseEvent& event) {
        if (event.Button == platform::mbLeft)
            Window.Menus().ShowSelectOutputMenu();
        else if (event.Button == platform::mbRight)
            Window.Menus().ShowKnobMenu(pnPadOutputSelector, false);
    };
    Window.StatusLine().Describe(fFilterTypeButton, "Active Pad Effect");
}

void TPadStrip::Refresh()
{
    const engine::TDrumPad& pad = MasterEffect.SelectedPad();
    fSoloButton.SetIsButtonOn(pad.IsSolo());
    // While a pad is soloed, the button shows what is silenced by that and not the pad's own mute:
    // with only pad 3 soloed, it is lit for pad 4 and dark for pad 3, even if pad 3 is muted.
    fMuteButton.SetIsButtonOn(MasterEffect.SoloCount() > 0 ? !pad.IsSolo() : pad.IsMute());

    const std::string fxType = pad.FxType();
    fFilterTypeButton.SetCaption(CaptionsOfEffect(fxType).Button);
    // The button is lit only for a plug-in; the built-in effects differ by caption alone.
    fFilterTypeButton.SetIsButtonOn(fxType == "Vst");

    const engine::TPadDisplayData texts = pad.DisplayData();
    fLabelCut.SetCaption(texts.Cut);
    fLabelCutBy.SetCaption(texts.CutBy);
    fLabelOutput.SetCaption(texts.OutputIndex);
}

void TPadStrip::ApplySkin(const TSkin& skin)
{
    const TSkinConfig& config = skin.Config();
    skin.Dress(fMuteButton, config.Buttons.Mute);
    skin.Dress(fSoloButton, config.Buttons.Solo);
    skin.Dress(fFilterTypeButton, config.Buttons.FxTypeOne);
    // The list holds pointers, since a list of the labels themselves would copy them.
    for (TVstLabel* label : {&fLabelCut, &fLabelCutBy, &fLabelOutput})
        skin.Dress(*label, config.PadControlLabelColor);
}

} // namespace kestu::editor
