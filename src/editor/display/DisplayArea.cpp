/*
 * Manages the display in which the waveform, the velocity ranges and short notices share one spot.
 * Five panels are created hidden at the same place, and ShowLcdPanel and HideLcdPanel decide which
 * are seen: waveform and range editor take turns as the base, and notices come and go over them.
 * Whether MIDI or trigger notes are being learned is known to the effect, and Refresh brings the
 * notices into line with it.
 */
#include "editor/display/DisplayArea.h"

#include "editor/EditorWindow.h"
#include "editor/knobs/KnobPanels.h"
#include "editor/skin/Skin.h"

namespace kestu::editor {

using namespace controls;

namespace {

constexpr TRect NoticeCaptionBounds = TRect::FromSize(0, 20, 167, 14);
constexpr TRect NoticeButtonBounds = TRect::FromSize(60, 42, 47, 15);

TVstPanel& AddLcdPanel(TEditorWindow& window, std::string name, int height = 78)
{
    auto& panel = window.MainPage().AddAt<TVstPanel>(364, 25, 167, height);
    panel.Name = std::move(name);
    panel.SetVisible(false);
    return panel;
}

} // namespace

// Members are initialised in the order of their declaration, not of this list. The panels must
// therefore be declared before fRanges, fWave and the info controls that use them, and
// fNoticeLabels before fInfoCaption, since AddNoticeLabel already appends to it here.
TDisplayArea::TDisplayArea(TEditorWindow& window)
    : TRegion(window), fVelocityPanel(AddLcdPanel(window, "WaveDisplay_VelocityPanel")),
      fWaveDisplayPanel(AddLcdPanel(window, "WaveDisplay_WaveDisplayPanel", 80)),
      fInfoPanel(AddLcdPanel(window, "WaveDisplay_InfoPanel")),
      fTriggerLearnPanel(AddLcdPanel(window, "WaveDisplay_TriggerLearnPanel")),
      fMidiLearnPanel(AddLcdPanel(window, "WaveDisplay_MidiLearnPanel")), fRanges(window, fVelocityPanel),
      fWave(window, fWaveDisplayPanel), fInfoImage(fInfoPanel.Add<TVstImage>()),
      fInfoCaption(AddNoticeLabel(fInfoPanel, fInfoPanel.ClientRect(), "InfoCaption", ""))
{
    fInfoImage.SetAlign(forms::alClient);
    // The "Copy" notice invites a drop on the waveform that it covers.
    fInfoPanel.HitTest = fInfoImage.HitTest = fInfoCaption.HitTest = false;
    SetUpLearnNotices();
    ShowLcdPanel(lcdSampleDisplay);
}

void TDisplayArea::SetUpLearnNotices()
{
    AddNoticeLabel(fTriggerLearnPanel, NoticeCaptionBounds, "TriggerLearnCaption", "Learning trigger notes...");
    TVstLabel& ok = AddNoticeLabel(fTriggerLearnPanel, NoticeButtonBounds, "TriggerLearnEndButton", "Ok");
    ok.SetOutline(true);
    ok.OnClick = [this] { EndTriggerLearn(); };

    AddNoticeLabel(fMidiLearnPanel, NoticeCaptionBounds, "MidiLearnCaption", "Learning midi controller...");
    TVstLabel& cancel = AddNoticeLabel(fMidiLearnPanel, NoticeButtonBounds, "CancelMidiLearnButton", "Cancel");
    cancel.SetOutline(true);
    cancel.OnClick = [this] {
        // Hides the notice at once instead of waiting for the next Refresh.
        HideLcdPanel(lcdMidiLearnInfo);
        MasterEffect.MidiManager().SetMidiLearnOn(false);
    };
}

TVstLabel& TDisplayArea::AddNoticeLabel(TVstPanel& panel, const TRect& bounds, std::string name, std::string caption)
{
    auto& label = panel.Add<TVstLabel>(std::move(caption), forms::taCenter);
    label.SetBoundsRect(bounds);
    label.Name = std::move(name);
    // ApplySkin colours the labels in this list, so a notice label made in another way would miss
    // the skin's colour.
    fNoticeLabels.push_back(&label);
    return label;
}

void TDisplayArea::Refresh()
{
    UpdateWaveDisplay();
    fMidiLearnPanel.SetVisible(MasterEffect.MidiManager().MidiLearnOn());
    // Learning can end without a click on Ok, and the notice must then go too. The test of
    // visibility keeps the control panel from being sent back at every refresh. Nothing here puts
    // the notice up; LearnAllTriggerNotes does that.
    if (fTriggerLearnPanel.Visible() && !MasterEffect.IsTriggerLearnActive())
        HideTriggerLearnNotices();
}

void TDisplayArea::UpdateWaveDisplay()
{
    fWave.Refresh();
    fRanges.Refresh();
}

void TDisplayArea::ApplySkin(const TSkin& skin)
{
    fWave.ApplySkin(skin);
    fRanges.ApplySkin(skin);
    const TColor color = SkinColorToInt(skin.Config().SampleControlLabelColor);
    for (TVstLabel* label : fNoticeLabels) {
        label->SetFontColor(color);
        label->SetOutLineColor(color);
    }
}

TVstPanel& TDisplayArea::PanelOf(TLcdPanel panel) const
{
    // Indexed by the enum's value, so the entries must keep the order of TLcdPanel, and a new
    // value needs an entry. fInfoPanel stands twice because the swap and copy notices share it.
    TVstPanel* const panels[] = {&fVelocityPanel, &fWaveDisplayPanel, &fInfoPanel,
                                 &fInfoPanel,     &fMidiLearnPanel,   &fTriggerLearnPanel};
    return *panels[panel];
}

void TDisplayArea::ShowLcdPanel(TLcdPanel panel)
{
    // Showing one base panel hides the other. A notice leaves the base alone, so the same view is
    // there when the notice goes.
    if (panel == lcdVelocityEdit || panel == lcdSampleDisplay)
        PanelOf(panel == lcdVelocityEdit ? lcdSampleDisplay : lcdVelocityEdit).SetVisible(false);
    else if (panel == lcdSwapInfo || panel == lcdCopyInfo)
        ShowInfoImage(panel == lcdSwapInfo ? "Swap" : "Copy");
    PanelOf(panel).SetVisible(true);
}

void TDisplayArea::HideLcdPanel(TLcdPanel panel)
{
    // A request to hide a base panel is ignored, as it would leave the display bare; a base gives
    // way only when the other is shown.
    if (panel != lcdVelocityEdit && panel != lcdSampleDisplay)
        PanelOf(panel).SetVisible(false);
}

void TDisplayArea::ShowInfoImage(const std::string& name)
{
    fInfoImage.Image.SetBitmap(Window.Skin().Image(name));
    fInfoCaption.SetCaption(name);
    // The caption stands in for the picture: when no bitmap is assigned, the word itself is shown.
    fInfoCaption.SetVisible(!fInfoImage.Image.BitmapIsAssigned());
}

void TDisplayArea::EditVelocityRanges()
{
    const int pad = MasterEffect.PadSelected();
    const engine::TLayerManager& layers = MasterEffect.Pads()[pad].LayerManager();
    // In this mode the editor does not open.
    if (layers.LayerMode() == shared::lmSingle)
        return;
    // Ranges do not count in lmVelocity, so the pad is given split ranges and moved to
    // lmVelocityEx, where they do. Pads in the remaining modes keep their mode and ranges.
    if (layers.LayerMode() == shared::lmVelocity) {
        MasterEffect.SplitVelocityRanges(pad);
        MasterEffect.SetLayerMode(pad, shared::lmVelocityEx);
    }
    // Refreshed before it is shown, so that the editor opens on the ranges as they now stand.
    fRanges.Refresh();
    ShowLcdPanel(lcdVelocityEdit);
}

void TDisplayArea::LearnAllTriggerNotes()
{
    // A repeated request while learning is under way changes nothing.
    if (MasterEffect.IsTriggerLearnActive())
        return;
    MasterEffect.LearnAllTriggerNotes();
    Window.KnobPanels().BringControlPanelToFront(ptLearnTriggerNotes);
    ShowLcdPanel(lcdTriggerLearn);
}

void TDisplayArea::EndTriggerLearn()
{
    HideTriggerLearnNotices();
    MasterEffect.ExitTriggerLearnMode();
}

// Takes back the two display steps of LearnAllTriggerNotes and leaves the effect's learn mode
// alone. Refresh needs just that, because the mode has already ended there; EndTriggerLearn ends
// the mode itself.
void TDisplayArea::HideTriggerLearnNotices()
{
    Window.KnobPanels().SendControlPanelToBack(ptLearnTriggerNotes);
    HideLcdPanel(lcdTriggerLearn);
}

} // namespace kestu::editor
