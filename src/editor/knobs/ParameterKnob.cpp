/*
 * Keeps one knob and one setting in step, in both directions. Refresh copies the setting into the
 * knob without reporting an edit, while a turn by the user runs KnobChange, which passes the value
 * to the host, then to the effect, then to the hint. A press with the left button opens a host
 * gesture and its release closes it, with fGestureIndex holding the one that is open. fIsHeld
 * tells a drag from a wheel step and decides whether the hint is this knob's to write or hide.
 */
#include "editor/knobs/ParameterKnob.h"

#include "dialogs/FloatingInfo.h"
#include "editor/EditorWindow.h"
#include "editor/commands/PadCommands.h"
#include "editor/knobs/KnobValueText.h"
#include "editor/menus/Menus.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"

namespace kestu::editor {

using namespace controls;
using namespace instrument;

namespace {

constexpr int KnobSize = 35;
constexpr int KnobLabelHeight = 12;
constexpr int KnobHintWidth = 40;
constexpr int KnobHintHeight = 16;
constexpr int PitchKnobPixelRange = 220;
constexpr float KnobWheelStep = 0.02f;
constexpr float PlainKnobLineWidth = 2;

bool MovesBySemitones(TParName kind)
{
    return kind == pnPadPitch || kind == pnSamplePitch || kind == pnSamplePitchL1 || kind == pnSamplePitchL2;
}

bool IsResetClick(const TMouseEvent& event)
{
    return event.Button == platform::mbLeft && event.Shift.Ctrl;
}

} // namespace

TParameterKnob::TParameterKnob(TEditorWindow& window, const TKnobBinding& binding, forms::TControl& parent, int top,
                               int labelTop)
    : TRegion(window), fBinding(binding), fKnob(parent.AddAt<TVstKnob>(binding.Left, top, KnobSize, KnobSize)),
      fLabel(
          parent.AddAt<TVstLabel>(binding.Left, labelTop, KnobSize, KnobLabelHeight, binding.Caption, forms::taCenter))
{
    fLabel.Name = binding.LabelName;
    fKnob.Name = binding.Name;
    fKnob.Tag = binding.Tag;
    fKnob.SetLineWidth(PlainKnobLineWidth);
    if (MovesBySemitones(Kind())) {
        fKnob.KnobBrain.SetDefault_12SemiTonesUpDown();
        fKnob.KnobBrain.PixelRange = PitchKnobPixelRange;
    }
    // These handlers capture this, so the object has to stay at its address for as long as the
    // knob can call them.
    fKnob.OnMouseDown = [this](const TMouseEvent& event) { KnobMouseDown(event); };
    fKnob.OnMouseUp = [this](const TMouseEvent& event) { KnobMouseUp(event); };
    fKnob.OnChange = [this] { KnobChange(); };
    fKnob.OnDblClick = [this] { KnobResetToDefault(); };
    fKnob.OnMouseWheelUp = [this](const TMouseEvent&) { return KnobMouseWheel(KnobWheelStep); };
    fKnob.OnMouseWheelDown = [this](const TMouseEvent&) { return KnobMouseWheel(-KnobWheelStep); };
    Window.StatusLine().Describe(fKnob, [this] { return KnobInfoText(); });
}

void TParameterKnob::Refresh()
{
    const float value = ClampToUnit(
        MasterEffect.GetKestuPar(MasterEffect.PadSelected(), MasterEffect.SelectedPad().LayerIndex(), Kind()));
    if (value != fKnob.Pos()) {
        // Through the brain, because the knob's own setter would report the value back as an edit.
        fKnob.KnobBrain.SetPos(value);
        fKnob.Invalidate();
    }
    // The stage that an amp envelope knob stands for depends on the envelope type of the current
    // layer, so the caption is renewed here and not just at construction.
    if (fBinding.Row == krAmpEnv)
        SetCaption(Stage().Name);
}

void TParameterKnob::ApplySkin(const TSkin& skin)
{
    const TSkinConfig& config = skin.Config();
    skin.Dress(fKnob, config.Knobs.*fBinding.Images);
    skin.Dress(fLabel, fBinding.Row == krPad ? config.PadControlLabelColor : config.SampleControlLabelColor);
    fSkinShowsLabel = config.ShowLabels;
    // Applies the visibility again so that the label follows the new fSkinShowsLabel; the knob
    // itself keeps the state it had.
    SetVisible(fKnob.Visible());
}

void TParameterKnob::SetLeft(int left)
{
    fKnob.SetLeft(left);
    fLabel.SetLeft(left);
}

void TParameterKnob::SetVisible(bool visible)
{
    fKnob.SetVisible(visible);
    fLabel.SetVisible(visible && fSkinShowsLabel);
}

void TParameterKnob::KnobMouseDown(const TMouseEvent& event)
{
    fKnob.SetFocus();
    Window.EditContext = ecNone;
    // KnobMouseUp ends this through ReleaseAutoSelect.
    MasterEffect.SetIgnoreAutoSelect(true);
    // Returning here leaves fIsHeld false and opens no gesture. If ctrl is still down at the
    // release, KnobMouseUp resets once more, which undoes a turn made in between.
    if (IsResetClick(event)) {
        KnobResetToDefault();
        return;
    }
    MasterEffect.MidiManager().SetMidiLearnOn(false);
    MasterEffect.MidiManager().SetLastPar(MasterEffect.PadSelected(), Kind());
    if (event.Button == platform::mbLeft) {
        Refresh(); // the drag starts from the setting as it is now, not as it was last polled
        fIsHeld = true;
        ShowKnobHint();
        // Opened at the press so that the changes of one drag fall inside a single gesture.
        MoveGestureTo(HostIndex());
    } else if (event.Button == platform::mbRight) {
        const bool editsLayers = fBinding.Row == krAmpEnv || fBinding.Row == krPitchEnv || fBinding.Row == krSample;
        Window.Menus().ShowKnobMenu(Kind(), editsLayers);
    }
}

void TParameterKnob::KnobMouseUp(const TMouseEvent& event)
{
    // Letting go of another button during a left drag must not end the drag or its gesture.
    if (fIsHeld && event.Button != platform::mbLeft)
        return;
    Window.ReleaseAutoSelect();
    // The floating info is shared with the layer row, so it is hidden only if this knob was
    // showing its value there.
    if (std::exchange(fIsHeld, false))
        Window.FloatingInfo().SetVisible(false);
    MoveGestureTo(NoHostIndex);
    if (IsResetClick(event))
        KnobResetToDefault();
}

void TParameterKnob::KnobChange()
{
    const float value = fKnob.Pos();
    // A key may have selected another pad since the press.
    MoveGestureTo(HostIndex());
    if (fGestureIndex != NoHostIndex)
        MasterEffect.Host().SetParameterAutomated(fGestureIndex, value);
    // A wheel step comes without a press, so the gesture opened above is closed at once: begin,
    // set, end for one step.
    if (!fIsHeld)
        MoveGestureTo(NoHostIndex);
    MasterEffect.SetKestuParAuto(Kind(), value);
    UpdateKnobHint();
}

bool TParameterKnob::KnobMouseWheel(float step)
{
    // The step must add to the setting as it is now, as the knob may still show an older value.
    // From 0.50, one step up gives 0.52. SetPos on the knob, unlike SetPos on its brain, reports
    // the change and so leads to KnobChange.
    Refresh();
    fKnob.SetPos(fKnob.Pos() + step);
    return true;
}

void TParameterKnob::KnobResetToDefault()
{
    // An amp envelope knob resets the setting of the stage it currently shows, which comes from
    // the envelope type and not from the binding alone.
    ResetKnobToDefault(MasterEffect, fBinding.Row == krAmpEnv ? Stage().Kind : Kind());
    Refresh();
}

std::string TParameterKnob::KnobInfoText() const
{
    std::string text = fBinding.Description;
    if (fBinding.Row == krAmpEnv)
        text += " - " + std::string(Stage().Name) + " Stage";
    text += "   ";
    if (const int controller = MasterEffect.MidiManager().HasParBeenAutomated(Kind()); controller != NoController)
        text += "[MIDI CC: " + std::to_string(controller) + "]";
    return text;
}

TEnvelopeStage TParameterKnob::Stage() const
{
    return StageOfKnob(Kind(), MasterEffect.SelectedPad().CurLayerPar()->AmpEnvType);
}

int TParameterKnob::HostIndex() const
{
    return MasterEffect.KestuParameters().GetIndexOf(Kind(), MasterEffect.PadSelected());
}

void TParameterKnob::MoveGestureTo(int hostIndex)
{
    // The new index is stored before the host is called, so code that the host runs in response
    // already sees it. Going from 4 to 9 ends 4 and then begins 9; from 4 to 4 does nothing, which
    // keeps a drag in one piece; from 4 to NoHostIndex just ends 4.
    const int ended = std::exchange(fGestureIndex, hostIndex);
    if (ended == hostIndex)
        return;
    if (ended != NoHostIndex)
        MasterEffect.Host().EndEdit(ended);
    if (hostIndex != NoHostIndex)
        MasterEffect.Host().BeginEdit(hostIndex);
}

void TParameterKnob::ShowKnobHint()
{
    // Centres the hint under the knob: (35 - 40) / 2 is -2 in whole numbers, so it starts two
    // pixels to the left, and at 36 it leaves a pixel below the knob.
    const TPoint place = fKnob.ClientToScreen({(KnobSize - KnobHintWidth) / 2, KnobSize + 1});
    // Writes the text before the hint appears. It does so only while fIsHeld is set, which is why
    // KnobMouseDown sets that first.
    UpdateKnobHint();
    Window.FloatingInfo().SetBounds(place.X, place.Y, KnobHintWidth, KnobHintHeight);
    Window.FloatingInfo().SetVisible(true);
}

void TParameterKnob::UpdateKnobHint()
{
    if (fIsHeld)
        Window.FloatingInfo().SetInfo(KnobValueText(MasterEffect, Kind()));
}

} // namespace kestu::editor
