/*
 * Builds the row of layer buttons once and from then on shows, captions and lights them to match
 * the selected pad. Refresh and UpdateSampleList both go through ShowButtons, and both use
 * fMouseOverSampleIndex, which the mouse handlers set, to decide whether a sample name belongs in
 * the floating info. That info is shared with the knobs, so the row leaves it alone while a knob
 * is held.
 */
#include "editor/layers/LayerRow.h"

#include "dialogs/FloatingInfo.h"
#include "editor/EditorWindow.h"
#include "editor/commands/LayerCommands.h"
#include "editor/display/DisplayArea.h"
#include "editor/knobs/KnobPanels.h"
#include "editor/menus/Menus.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"

#include <algorithm>

namespace kestu::editor {

using controls::TVstAnimationButton;

namespace {

constexpr int LayerRowTop = 106;
constexpr int FirstLayerButtonLeft = 404;
constexpr int LayerButtonSize = 15;
constexpr std::chrono::milliseconds LayerInfoLingerTime(400);

/// By TLayerMode.
constexpr const char* LayerModeCaptions[] = {"Single",  "R.Robin", "Random",  "Velocity",
                                             "L.Tight", "L.Loose", "Velocity"};

} // namespace

TLayerRow::TLayerRow(TEditorWindow& window)
    : TRegion(window),
      fModeSelectButton(window.MainPage().AddAt<TVstAnimationButton>(364, LayerRowTop, 38, LayerButtonSize))
{
    AddFreeArea();

    fModeSelectButton.Name = "ModeSelectButton";
    fModeSelectButton.OnMouseDown = [this](const forms::TMouseEvent&) {
        Window.EditContext = ecNone;
        Window.Menus().ShowModeSelectMenu();
    };
    Window.StatusLine().Describe(fModeSelectButton, "Sample Layer Mode");

    // A button is made for each possible layer, and ShowButtons hides those beyond the pad's
    // sample count, so nothing is created or freed when the pad changes.
    for (int layer = 0; layer < shared::MaxLayers; ++layer)
        fSampleButtons.push_back(&AddLayerButton(layer));
    ShowButtons();
}

void TLayerRow::AddFreeArea()
{
    auto& area = Window.MainPage().AddAt<controls::TVstLabel>(352, 104, 193, 23);
    area.Name = "WorkAround";
    // Lies behind the buttons, so it gets just the clicks that miss them.
    area.SendToBack();
    area.OnDblClick = [this] { Window.DisplayArea().EditVelocityRanges(); };
    area.OnMouseDown = [this](const forms::TMouseEvent& event) {
        if (event.Button == platform::mbRight)
            Window.Menus().ShowSmallSampleListMenu();
    };
}

TVstAnimationButton& TLayerRow::AddLayerButton(int layer)
{
    // People count layers from 1 while the Tag counts from 0: the button with Tag 2 is captioned 3
    // and sits at 404 + 2 * 16 = 436.
    const std::string number = std::to_string(layer + 1);
    auto& button = Window.MainPage().AddAt<TVstAnimationButton>(FirstLayerButtonLeft + layer * (LayerButtonSize + 1),
                                                                LayerRowTop, LayerButtonSize, LayerButtonSize, number);
    button.Name = "Smp" + number + "Button";
    button.Accessible.Name = "Layer " + number;
    button.Tag = layer;
    // Must follow the Tag, which AttachMouse copies into its handlers.
    AttachMouse(button);
    return button;
}

void TLayerRow::Refresh()
{
    ShowButtons();

    dialogs::TFloatingInfo& info = Window.FloatingInfo();
    // A hovered layer gets its name back if the info has been hidden, but a text that is already
    // up stays, so a message such as "Sample Replaced" is not overwritten here. UpdateSampleList
    // is the one that renews the name at once.
    if (IsALayerHovered()) {
        if (!info.Visible())
            ShowFloatingInfo(Layers().GetSampleName(fMouseOverSampleIndex));
    } else if (info.Visible() && !Window.KnobPanels().IsKnobHintVisible()) {
        // The delay lets the info stay up while the pointer crosses the gap between two buttons.
        info.HideWidthDelay(LayerInfoLingerTime);
    }
}

void TLayerRow::UpdateSampleList()
{
    ShowButtons();
    if (IsALayerHovered())
        ShowFloatingInfo(Layers().GetSampleName(fMouseOverSampleIndex));
}

void TLayerRow::ShowButtons()
{
    const engine::TLayerManager& layers = Layers();
    fModeSelectButton.SetVisible(layers.SampleCount() > 0);
    // The mode is used as an index, so a new mode needs its own entry in the table, which now
    // covers 0 to 6.
    fModeSelectButton.SetCaption(LayerModeCaptions[layers.LayerMode()]);

    // With several pads selected, an edit reaches all of their layers.
    const bool allAreEdited = MasterEffect.PadMultiSelectCount() > 1;
    for (TVstAnimationButton* button : fSampleButtons) {
        button->SetVisible(button->Tag < layers.SampleCount());
        button->SetIsButtonOn(allAreEdited || layers.GetLayerSelected(button->Tag));
    }
}

bool TLayerRow::IsALayerHovered() const
{
    // The upper test matters when the pad changes under a resting pointer: index 5 on a pad with
    // three samples counts as no hover, and no name is asked for.
    return fMouseOverSampleIndex >= 0 && fMouseOverSampleIndex < Layers().SampleCount();
}

void TLayerRow::ApplySkin(const TSkin& skin)
{
    skin.DressAsWideButton(fModeSelectButton);

    const TButtonInfo& images = skin.Config().WaveformDisplay.SampleItemButton;
    // A skin may leave out the mouse-over images; the plain image of the same state then stands
    // in.
    const auto imageOr = [&](const std::string& name, const std::string& substitute) {
        const platform::TSharedBitmap image = skin.Image(name);
        return image ? image : skin.Image(substitute);
    };
    for (TVstAnimationButton* button : fSampleButtons) {
        button->ButtonBackground.SetBitmap(skin.Image(images.ButtonOff));
        button->ButtonOn.SetBitmap(skin.Image(images.ButtonOn));
        button->ButtonOffWhileMouseOver.SetBitmap(imageOr(images.ButtonOffMouseOver, images.ButtonOff));
        button->ButtonOnWhileMouseOver.SetBitmap(imageOr(images.ButtonOnMouseOver, images.ButtonOn));
        button->SetFontColor(SkinColorToInt(skin.Config().LcdTextColor));
    }
}

int TLayerRow::LayerOf(const forms::TControl& control) const
{
    // Compares addresses and not Tags, because other controls, such as knobs, use the Tag for
    // numbers of their own.
    const bool isLayerButton =
        std::find(fSampleButtons.begin(), fSampleButtons.end(), &control) != fSampleButtons.end();
    return isLayerButton ? control.Tag : instrument::NoLayer;
}

void TLayerRow::ShowFloatingInfo(const std::string& text)
{
    if (!Window.IsOpen())
        return;
    // The button is 15 high, so an offset of 22 leaves seven pixels between it and the info.
    const platform::TPoint place = fModeSelectButton.ClientToScreen({0, 22});
    dialogs::TFloatingInfo& info = Window.FloatingInfo();
    info.SetBounds(place.X, place.Y, 167, 16);
    info.SetInfo(text);
    info.SetVisible(true);
}

void TLayerRow::ReplaceLayersFromDrop(const std::vector<std::string>& files)
{
    // The count decides whether to go on and how the message is worded; the whole list is passed
    // on, other files included.
    const auto samples = std::count_if(files.begin(), files.end(), kitfiles::IsAudioFile);
    if (samples == 0)
        return;
    ReplaceLayersFromFiles(MasterEffect, files);
    MasterEffect.DetachTemporaryFiles();
    Window.UpdateLayerViews();
    // Comes after the update of the views, since the row writes sample names to the same info and
    // could replace the message.
    ShowFloatingInfo(samples == 1 ? "Sample Replaced" : "Samples Replaced");
}

} // namespace kestu::editor
