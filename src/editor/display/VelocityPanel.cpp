#include "editor/display/VelocityPanel.h"

#include "editor/EditorWindow.h"
#include "editor/commands/LayerCommands.h"
#include "editor/display/DisplayArea.h"
#include "editor/layers/LayerRow.h"
#include "editor/menus/Menus.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"
#include "platform/system/Numbers.h"

namespace kestu::editor {

using namespace controls;

namespace {

constexpr int FirstRangeSliderLeft = 40;
constexpr int RangeSliderWidth = 16;
constexpr int RangeSliderHeight = 78;
constexpr int LoudestVelocity = 127;

int MidiVelocityOf(float share)
{
    return platform::Round(static_cast<double>(share) * LoudestVelocity);
}

float OnVelocityGrid(float share)
{
    return static_cast<float>(MidiVelocityOf(share)) / LoudestVelocity;
}

std::string RangeText(const TVstDualSlider& slider)
{
    return "Min = " + std::to_string(MidiVelocityOf(slider.LowPos())) +
           "   Max = " + std::to_string(MidiVelocityOf(slider.HighPos()));
}

/// Gives the pad's selected layers the ends of `range` that differ from those of `layer` by a MIDI step or more.
void SetSelectedLayersVelocityRange(instrument::TMasterEffect& effect, int pad, int layer, engine::TRangeItem range)
{
    const engine::TLayerManager& layers = effect.Pads()[pad].LayerManager();
    const engine::TRangeItem before = layers.VelocityRange(layer);
    const bool minMoved = OnVelocityGrid(before.Min) != range.Min;
    const bool maxMoved = OnVelocityGrid(before.Max) != range.Max;
    for (int i = 0; i < layers.SampleCount(); ++i) {
        const engine::TRangeItem own = layers.VelocityRange(i);
        if (layers.GetLayerSelected(i))
            effect.SetVelocityRange(pad, i, {minMoved ? range.Min : own.Min, maxMoved ? range.Max : own.Max});
    }
}

} // namespace

TVelocityPanel::TVelocityPanel(TEditorWindow& window, TVstPanel& panel)
    : TRegion(window), fOptionsButton(panel.AddAt<TVstAnimationButton>(0, 1, 38, 15, "Options")),
      fCloseButton(panel.AddAt<TVstAnimationButton>(0, 19, 38, 15, "Close"))
{
    fOptionsButton.Name = "VelocityOptionsButton";
    fOptionsButton.OnMouseDown = [this](const TMouseEvent&) {
        Window.EditContext = ecNone;
        Window.Menus().ShowVelocityRangeOptions();
    };
    fCloseButton.Name = "CloseVelocityRangesPageButton";
    fCloseButton.OnMouseDown = [this](const TMouseEvent&) {
        Window.EditContext = ecNone;
        Window.DisplayArea().ShowLcdPanel(lcdSampleDisplay);
    };
    for (int layer = 0; layer < shared::MaxLayers; ++layer)
        AddSlider(panel, layer);
}

void TVelocityPanel::AddSlider(TVstPanel& panel, int layer)
{
    auto& slider = panel.AddAt<TVstDualSlider>(FirstRangeSliderLeft + layer * RangeSliderWidth, 0, RangeSliderWidth,
                                               RangeSliderHeight);
    slider.Name = "VelocityRangeSlider" + std::to_string(layer);
    slider.Tag = layer;
    slider.OnMouseDown = [this, layer](const TMouseEvent&) {
        MasterEffect.SetIgnoreAutoSelect(true);
        SelectLayer(layer);
    };
    slider.OnMouseUp = [this](const TMouseEvent&) { Window.ReleaseAutoSelect(); };
    slider.OnChange = [this, &slider] { VelocityRangeChange(slider); };
    slider.OnFileDrop = [this, layer](const forms::TFileDropEvent& event) {
        SelectLayer(layer);
        Window.LayerRow().ReplaceLayersFromDrop(event.Files);
    };
    Window.StatusLine().Describe(slider, [&slider] { return RangeText(slider); });
    fSliders.push_back(&slider);
}

void TVelocityPanel::SelectLayer(int layer)
{
    MasterEffect.SetLayerIndex(MasterEffect.PadSelected(), layer);
    Window.UpdateLayerViews();
}

void TVelocityPanel::VelocityRangeChange(const TVstDualSlider& slider)
{
    SetSelectedLayersVelocityRange(MasterEffect, MasterEffect.PadSelected(), slider.Tag,
                                   {OnVelocityGrid(slider.LowPos()), OnVelocityGrid(slider.HighPos())});
    Window.StatusLine().SetMouseOverInfo(RangeText(slider));
}

void TVelocityPanel::Refresh()
{
    const engine::TLayerManager& layers = MasterEffect.SelectedPad().LayerManager();
    const bool usesRanges = UsesVelocityRanges(layers.LayerMode());
    for (TVstDualSlider* slider : fSliders) {
        const engine::TRangeItem range = layers.VelocityRange(slider->Tag);
        slider->SetRange(ClampToUnit(std::min(range.Min, range.Max)), ClampToUnit(std::max(range.Min, range.Max)));
        slider->SetVisible(usesRanges && slider->Tag < layers.SampleCount());
    }
    fOptionsButton.SetVisible(layers.SampleCount() > 0);
    fCloseButton.SetVisible(layers.SampleCount() > 0);
}

void TVelocityPanel::ApplySkin(const TSkin& skin)
{
    skin.DressAsWideButton(fOptionsButton);
    skin.DressAsWideButton(fCloseButton);
    for (TVstDualSlider* slider : fSliders)
        skin.Dress(*slider);
}

} // namespace kestu::editor
