#include "editor/display/WavePanel.h"

#include "editor/EditorWindow.h"
#include "editor/display/DisplayArea.h"
#include "editor/layers/LayerRow.h"
#include "editor/menus/Menus.h"
#include "editor/skin/Skin.h"
#include "platform/system/Numbers.h"

#include <cmath>

namespace kestu::editor {

using namespace controls;
using engine::TLayerPar;

namespace {

constexpr float ZoomFactors[] = {1, 2, 4, 8, 16, 32};
constexpr float ZoomWheelStep = 0.02f;
constexpr float ZoomHandleShare = 0.2f;
constexpr float SmallestOffsetHandleShare = 0.1f;

float ZoomFactorOf(float zoomLevel)
{
    return ZoomFactors[platform::Round(ClampToUnit(zoomLevel) * (std::size(ZoomFactors) - 1.0))];
}

float DisplayGainOf(const TLayerPar& par)
{
    const float peak = par.SamplePeakLevel;
    return par.IsNormalised && peak > 0 && std::isnormal(peak) ? 1 / peak : 1;
}

} // namespace

TWavePanel::TWavePanel(TEditorWindow& window, TVstPanel& panel)
    : TRegion(window), fWaveDisplay(panel.AddAt<TVstKestuWaveDisplay>(0, 0, 150, 64)),
      fZoomSlider(panel.AddAt<TVstVectorSlider>(153, 0, 14, 66)),
      fOffsetSlider(panel.AddAt<TVstVectorSlider>(0, 65, 151, 14))
{
    SetUpWaveDisplay();
    fZoomSlider.Name = "ZoomSlider";
    fZoomSlider.SetIndexScale(ZoomHandleShare);
    SetUpSlider(fZoomSlider, true);
    fOffsetSlider.Name = "OffsetSlider";
    fOffsetSlider.SetSliderMode(smHorizontal);
    SetUpSlider(fOffsetSlider, false);

    panel.OnMouseWheelUp = [this](const TMouseEvent&) { return ZoomBy(ZoomWheelStep); };
    panel.OnMouseWheelDown = [this](const TMouseEvent&) { return ZoomBy(-ZoomWheelStep); };
    panel.OnFileDrop = [this](const forms::TFileDropEvent& event) {
        Window.LayerRow().ReplaceLayersFromDrop(event.Files);
    };
}

void TWavePanel::SetUpWaveDisplay()
{
    fWaveDisplay.Name = "WaveDisplay";
    fWaveDisplay.OnMouseDown = [this](const TMouseEvent& event) { WaveDisplayMouseDown(event); };
    fWaveDisplay.OnMouseUp = [this](const TMouseEvent&) { Window.ReleaseAutoSelect(); };
    fWaveDisplay.OnStartPointChanged = [this](int pos) {
        MasterEffect.SetLoopStart(fShownPlace.Pad, fShownPlace.Layer, pos);
    };
    fWaveDisplay.OnEndPointChanged = [this](int pos) {
        MasterEffect.SetLoopEnd(fShownPlace.Pad, fShownPlace.Layer, pos);
    };
    fWaveDisplay.OnDragOver = [this](const forms::TDragEvent& event) {
        return Window.LayerRow().LayerOf(event.Source) >= 0;
    };
    fWaveDisplay.OnDragDrop = [this](const forms::TDragEvent& event) { WaveDisplayDragDrop(event); };
}

void TWavePanel::SetUpSlider(TVstVectorSlider& slider, bool isZoom)
{
    slider.SetVisible(false);
    slider.OnMouseDown = [this](const TMouseEvent&) { MasterEffect.SetIgnoreAutoSelect(true); };
    slider.OnMouseUp = [this](const TMouseEvent&) { Window.ReleaseAutoSelect(); };
    slider.OnChange = [this, &slider, isZoom] {
        const TPlace place = CurrentPlace();
        if (isZoom)
            MasterEffect.SetLayerZoomLevel(place.Pad, place.Layer, slider.Pos());
        else
            MasterEffect.SetLayerZoomOffset(place.Pad, place.Layer, slider.Pos());
        Refresh();
    };
}

void TWavePanel::WaveDisplayMouseDown(const TMouseEvent& event)
{
    Window.EditContext = ecSamples;
    MasterEffect.SetIgnoreAutoSelect(true);
    Window.UpdateLayerViews();
    const forms::TShiftState& held = event.Shift;
    if (event.Button == platform::mbRight && !held.Shift && !held.Ctrl && !held.Alt)
        Window.Menus().ShowSampleListMenu(MasterEffect.SelectedPad().LayerIndex());
}

void TWavePanel::WaveDisplayDragDrop(const forms::TDragEvent& event)
{
    Window.DisplayArea().HideLcdPanel(lcdCopyInfo);
    if (!event.Shift.Ctrl)
        return;
    const int pad = MasterEffect.PadSelected();
    MasterEffect.CopyLayer(pad, Window.LayerRow().LayerOf(event.Source));
    MasterEffect.PasteLayer(pad);
    Window.UpdateLayerViews();
}

bool TWavePanel::ZoomBy(float step)
{
    const TPlace place = CurrentPlace();
    const float level = LayerAt(place)->Parameters.ZoomLevel;
    MasterEffect.SetLayerZoomLevel(place.Pad, place.Layer, ClampToUnit(level + step));
    Refresh();
    return true;
}

TWavePanel::TPlace TWavePanel::CurrentPlace() const
{
    const int pad = MasterEffect.PadSelected();
    return {pad, MasterEffect.Pads()[pad].LayerIndex()};
}

TWavePanel::TShownLayer TWavePanel::LayerAt(TPlace place) const
{
    return MasterEffect.Pads()[place.Pad].LayerManager().GetLayerData(place.Layer);
}

void TWavePanel::Refresh()
{
    if (MasterEffect.IsDrumKitLoading())
        return;
    const TPlace place = CurrentPlace();
    ShowSample(place, LayerAt(place));
    ShowZoom(fShownLayer->Parameters);
    UpdateWaveDisplayEnvelopes(fShownLayer->Parameters);
}

void TWavePanel::ShowSample(TPlace place, TShownLayer layer)
{
    const audio::TAbSampleClass& sample = layer->Sample;
    const TLayerPar& par = layer->Parameters;
    TSampleProperties& shown = fWaveDisplay.Sample;
    const bool isAnother = layer != fShownLayer;
    if (isAnother || shown.IsReversed != par.IsSampleReversed || shown.IsInverted != par.PhaseFlip) {
        shown.Loaded = sample.IsValid();
        shown.SampleRate = sample.SampleRate();
        shown.SampleFrames = sample.SampleFrames();
        shown.ChannelCount = sample.ChannelCount();
        shown.Left = sample.LeftBuffer();
        shown.Right = sample.RightBuffer();
        shown.IsReversed = par.IsSampleReversed;
        shown.IsInverted = par.PhaseFlip;
        fWaveDisplay.MarkWaveBitmapAsExpired();
        fWaveDisplay.DrawDisplay();
    }
    // A press moves a marker at once, but the sample hears of it only with the next move or the release.
    if (isAnother || !fWaveDisplay.MouseCapture()) {
        shown.SetStartPoint(sample.LoopStart());
        shown.SetEndPoint(sample.LoopEnd());
    }
    fWaveDisplay.SetVertGain(DisplayGainOf(par));
    fShownLayer = std::move(layer);
    fShownPlace = place;
}

void TWavePanel::ShowZoom(const TLayerPar& par)
{
    const float factor = ZoomFactorOf(par.ZoomLevel);
    fWaveDisplay.SetZoomLevel(factor);
    fWaveDisplay.SetOffSet(par.ZoomOffset);
    fZoomSlider.SetPos(ClampToUnit(par.ZoomLevel));
    fZoomSlider.SetVisible(fWaveDisplay.Sample.Loaded);
    fOffsetSlider.SetPos(fWaveDisplay.OffSet());
    fOffsetSlider.SetIndexScale(std::max(1 / factor, SmallestOffsetHandleShare));
    fOffsetSlider.SetVisible(fWaveDisplay.Sample.Loaded && factor > 1);

    // A controller that moves a marker spans the frames in view.
    int first = 0;
    int last = 0;
    fWaveDisplay.CalcFirstLastSample(first, last);
    MasterEffect.SetLayerFramesInView(fShownPlace.Pad, fShownPlace.Layer, first, last);
}

void TWavePanel::UpdateWaveDisplayEnvelopes(const TLayerPar& par)
{
    const TAmpEnvProperties amp{.IsOn = par.AmpEnvIsOn,
                                .EnvType =
                                    par.AmpEnvType == shared::aeADSR ? asAttackDecaySustainRelease : asAttackHoldDecay,
                                .Attack = par.AmpAttack,
                                .Hold = par.AmpHold,
                                .Decay = par.AmpDecay,
                                .Sustain = par.AmpSustain,
                                .Release = par.AmpRelease};
    const TPitchEnvProperties pitch{.IsOn = par.PitchEnvIsOn, .T1 = par.T1, .L1 = par.L1, .T2 = par.T2, .L2 = par.L2};
    if (amp == fWaveDisplay.AmpEnv && pitch == fWaveDisplay.PitchEnv)
        return;
    fWaveDisplay.AmpEnv = amp;
    fWaveDisplay.PitchEnv = pitch;
    fWaveDisplay.DrawDisplay();
}

void TWavePanel::ApplySkin(const TSkin& skin)
{
    const TWaveformDisplay& look = skin.Config().WaveformDisplay;
    fWaveDisplay.SetColorWave(SkinColorToInt(look.WaveformColor));
    fWaveDisplay.SetColorAmpEnv(SkinColorToInt(look.AmpEnvColor));
    fWaveDisplay.SetColorPitchEnv(SkinColorToInt(look.PitchEnvColor));
    fWaveDisplay.SetColorStartPoint(SkinColorToInt(look.StartEndPointColor));
    fWaveDisplay.SetColorEndPoint(SkinColorToInt(look.StartEndPointColor));
    fWaveDisplay.SetCopyBitmap(skin.Image(look.Copy));
    fWaveDisplay.SetSwapBitmap(skin.Image(look.Swap));
    skin.Dress(fZoomSlider);
    skin.Dress(fOffsetSlider);
}

} // namespace kestu::editor
