#include "editor/knobs/EnvelopeSwitch.h"

#include "editor/EditorWindow.h"
#include "editor/commands/EditTargets.h"
#include "editor/display/DisplayArea.h"
#include "editor/menus/Menus.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"

namespace kestu::editor {

using namespace controls;

TEnvelopeSwitch::TEnvelopeSwitch(TEditorWindow& window, instrument::TParName kind, forms::TControl& panel,
                                 int sectionTop)
    : TRegion(window), fKind(kind), fLamp(panel.AddAt<TVstAnimationButton>(12, sectionTop + 4, 9, 9)),
      fHeading(panel.AddAt<TVstLabel>(24, sectionTop + 2, 48, 13, IsAmplitude() ? "Amp Env:" : "Pitch Env"))
{
    fLamp.Name = IsAmplitude() ? "AmpButton" : "PitchButton";
    fLamp.OnMouseDown = [this](const TMouseEvent& event) {
        MasterEffect.MidiManager().SetMidiLearnOn(false);
        SwitchMouseDown(event);
    };
    fHeading.Name = IsAmplitude() ? "LabelAmpEnv" : "LabelPitchEnv";
    fHeading.OnMouseDown = [this](const TMouseEvent& event) { SwitchMouseDown(event); };

    const std::string description = IsAmplitude() ? "Amplitude Envelope On/Off" : "Pitch Envelope On/Off";
    Window.StatusLine().Describe(fLamp, description);
    Window.StatusLine().Describe(fHeading, description);
}

void TEnvelopeSwitch::ApplySkin(const TSkin& skin)
{
    const TSkinConfig& config = skin.Config();
    skin.Dress(fLamp, IsAmplitude() ? config.Buttons.AmpEnv : config.Buttons.PitchEnv);
    skin.Dress(fHeading, config.SampleControlLabelColor);
}

bool TEnvelopeSwitch::IsOn() const
{
    const std::shared_ptr<const engine::TLayerPar> layer = MasterEffect.SelectedPad().CurLayerPar();
    return IsAmplitude() ? layer->AmpEnvIsOn : layer->PitchEnvIsOn;
}

void TEnvelopeSwitch::SwitchMouseDown(const TMouseEvent& event)
{
    Window.EditContext = ecNone;
    if (event.Button == platform::mbLeft) {
        (IsAmplitude() ? SetTargetsAmpEnvIsOn : SetTargetsPitchEnvIsOn)(MasterEffect, !IsOn());
        Refresh();
        Window.DisplayArea().UpdateWaveDisplay();
    } else if (event.Button == platform::mbRight) {
        Window.Menus().ShowKnobMenu(fKind, true);
    }
}

} // namespace kestu::editor
