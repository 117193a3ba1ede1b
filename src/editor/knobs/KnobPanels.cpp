#include "editor/knobs/KnobPanels.h"

#include "editor/EditorWindow.h"
#include "editor/display/DisplayArea.h"
#include "editor/menus/Menus.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"
#include "editor/strip/EffectCaptions.h"
#include "forms/Memo.h"

namespace kestu::editor {

using namespace controls;
using namespace instrument;

namespace {

constexpr int PadKnobTop = 285;
constexpr int PadKnobLabelTop = 321;
constexpr int LeftsOfThreeKnobs[] = {23, 64, 105};

/// A third of a control panel: a heading, a row of knobs, and their labels.
struct TKnobSection {
    TControlPanel Panel;
    int Top;

    int HeadingTop() const { return Top + 2; }
    int KnobTop() const { return Top + 16; }
    int LabelTop() const { return Top + 51; }
};

TKnobSection SectionOf(TKnobRow row)
{
    constexpr int Height = 67;
    return row < krVelocity ? TKnobSection{ptEnvelopeControls, (row - krAmpEnv) * Height}
                            : TKnobSection{ptModulationControls, (row - krVelocity) * Height};
}

/// The headings that switch nothing.
constexpr struct {
    TKnobRow Row;
    const char* Name;
    const char* Caption;
} PlainHeadings[] = {{krSample, "LabelSample", "Sample"},
                     {krVelocity, "LabelVelAmount", "Velocity Amount"},
                     {krHumanise, "LabelHumaniseAmount", "Humanise Amount"}};

TVstPanel* AddControlPanel(TEditorWindow& window, std::string name)
{
    auto& panel = window.MainPage().AddAt<TVstPanel>(362, 136, 167, 202);
    panel.Name = std::move(name);
    return &panel;
}

} // namespace

TKnobPanels::TKnobPanels(TEditorWindow& window)
    : TRegion(window), fPanels{AddControlPanel(window, "LearnTriggerNotePanel"),
                               AddControlPanel(window, "EnvelopeControlsPanel"),
                               AddControlPanel(window, "ModulationControlsPanel")},
      fAmpSwitch(window, pnAmpEnvIsOn, *fPanels[ptEnvelopeControls], SectionOf(krAmpEnv).Top),
      fPitchSwitch(window, pnPitchEnvIsOn, *fPanels[ptEnvelopeControls], SectionOf(krPitchEnv).Top),
      fAmpEnvTypeButton(fPanels[ptEnvelopeControls]->AddAt<TVstLabel>(115, SectionOf(krAmpEnv).HeadingTop(), 40, 13, "",
                                                                      forms::taRightJustify)),
      fEnvButton(window.MainPage().AddAt<TVstAnimationButton>(380, 344, 59, 21, "Layer")),
      fModButton(window.MainPage().AddAt<TVstAnimationButton>(458, 344, 59, 21, "Modulation"))
{
    AddKnobs();
    AddHeadings();
    AddTriggerLearnText();
    fEnvButton.Name = "EnvButton";
    SetUpPanelButton(fEnvButton, ptEnvelopeControls, "Show sample layer controls");
    fModButton.Name = "ModButton";
    SetUpPanelButton(fModButton, ptModulationControls, "Show modulation controls");
    ShowFrontPanel();
}

void TKnobPanels::AddKnobs()
{
    for (const TKnobBinding& binding : KnobBindings()) {
        if (binding.Row == krPad) {
            fKnobs.emplace_back(Window, binding, Window.MainPage(), PadKnobTop, PadKnobLabelTop);
        } else {
            const TKnobSection section = SectionOf(binding.Row);
            fKnobs.emplace_back(Window, binding, *fPanels[section.Panel], section.KnobTop(), section.LabelTop());
        }
    }
}

void TKnobPanels::AddHeadings()
{
    for (const auto& heading : PlainHeadings) {
        const TKnobSection section = SectionOf(heading.Row);
        fHeadings.push_back(
            &fPanels[section.Panel]->AddAt<TVstLabel>(12, section.HeadingTop(), 143, 13, heading.Caption));
        fHeadings.back()->Name = heading.Name;
    }
    fAmpEnvTypeButton.Name = "AmpEnvTypeButton";
    fAmpEnvTypeButton.OnMouseDown = [this](const TMouseEvent&) {
        Window.EditContext = ecNone;
        Window.Menus().ShowAmpEnvTypeMenu();
    };
    Window.StatusLine().Describe(fAmpEnvTypeButton, "Amplitude Envelope Type");
}

void TKnobPanels::AddTriggerLearnText()
{
    TVstPanel& panel = *fPanels[ptLearnTriggerNotes];
    auto& text = panel.Add<forms::TMemo>();
    text.Name = "LearnTriggerNoteText";
    text.SetAlign(forms::alClient);
    TFont font = text.Font();
    font.Height = -12;
    text.SetFont(font);
    text.SetWordWrap(true);
    text.SetLines({"  Learning Trigger Notes...", "", "- Select drum pad with ", "mouse.", "- Hit key or pad on midi ",
                   "controller to link to pad.", "", "Repeat until all pads are ", "learnt.", "",
                   "Click here to exit."});
    // The whole panel is one button, so its text takes neither a selection nor the keys.
    text.HitTest = text.TabStop = false;
    panel.OnClick = [this] { Window.DisplayArea().EndTriggerLearn(); };
}

void TKnobPanels::SetUpPanelButton(TVstAnimationButton& button, TControlPanel panel, const std::string& description)
{
    button.OnMouseDown = [this, panel](const TMouseEvent&) {
        Window.EditContext = ecNone;
        BringControlPanelToFront(panel);
        Window.DisplayArea().EndTriggerLearn();
    };
    Window.StatusLine().Describe(button, description);
}

void TKnobPanels::Refresh()
{
    for (TParameterKnob& knob : fKnobs)
        knob.Refresh();
    fAmpSwitch.Refresh();
    fPitchSwitch.Refresh();
    const TEffectCaptions& effect = CaptionsOfEffect(MasterEffect.SelectedPad().FxType());
    KnobOf(pnFxParOne).SetCaption(effect.FirstKnob);
    KnobOf(pnFxParTwo).SetCaption(effect.SecondKnob);
    RefreshEnvelopeType();
}

void TKnobPanels::RefreshEnvelopeType()
{
    const engine::TDrumPad& pad = MasterEffect.SelectedPad();
    const shared::TPlayMode mode = pad.PlayMode();
    const std::string stages = pad.CurLayerPar()->AmpEnvType == shared::aeADSR ? "ADS" : "AHD";
    fAmpEnvTypeButton.SetCaption(mode == shared::pmOneShot ? stages : stages + "R");
    if (mode != shared::pmLoop)
        UpdateVisibleEnvKnobs(mode != shared::pmOneShot);
}

void TKnobPanels::UpdateVisibleEnvKnobs(bool doShowRelease)
{
    for (const TParName kind : {pnEnvKnob1, pnEnvKnob2, pnEnvKnob3}) {
        if (doShowRelease)
            KnobOf(kind).ResetLeft();
        else
            KnobOf(kind).SetLeft(LeftsOfThreeKnobs[kind - pnEnvKnob1]);
    }
    KnobOf(pnEnvKnob4).SetVisible(doShowRelease);
}

void TKnobPanels::ApplySkin(const TSkin& skin)
{
    const TSkinConfig& config = skin.Config();
    for (TParameterKnob& knob : fKnobs)
        knob.ApplySkin(skin);
    fAmpSwitch.ApplySkin(skin);
    fPitchSwitch.ApplySkin(skin);
    for (TVstLabel* heading : fHeadings)
        skin.Dress(*heading, config.SampleControlLabelColor);
    fAmpEnvTypeButton.SetFontColor(SkinColorToInt(config.SampleControlLabelColor));
    skin.Dress(fEnvButton, config.Buttons.EnvMiniPanel);
    skin.Dress(fModButton, config.Buttons.ModMiniPanel);
}

void TKnobPanels::BringControlPanelToFront(TControlPanel panel)
{
    const auto place = std::find(fFrontToBack.begin(), fFrontToBack.end(), panel);
    std::rotate(fFrontToBack.begin(), place, place + 1);
    ShowFrontPanel();
}

void TKnobPanels::SendControlPanelToBack(TControlPanel panel)
{
    const auto place = std::find(fFrontToBack.begin(), fFrontToBack.end(), panel);
    std::rotate(place, place + 1, fFrontToBack.end());
    ShowFrontPanel();
}

void TKnobPanels::ShowFrontPanel()
{
    for (const TControlPanel panel : fFrontToBack)
        fPanels[panel]->SetVisible(panel == fFrontToBack.front());
}

bool TKnobPanels::IsKnobHintVisible() const
{
    return std::any_of(fKnobs.begin(), fKnobs.end(), [](const TParameterKnob& knob) { return knob.IsHeld(); });
}

TParameterKnob& TKnobPanels::KnobOf(TParName kind)
{
    return *std::find_if(fKnobs.begin(), fKnobs.end(), [&](const TParameterKnob& knob) { return knob.Kind() == kind; });
}

} // namespace kestu::editor
