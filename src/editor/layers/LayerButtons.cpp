/*
 * Decides what a press, a drag or a drop on a layer button does to the selected pad. MouseDown
 * chooses by the keys held between toggling the selection, auditioning, dragging to another layer
 * and dragging files out. A drag inside the editor then passes through DragOver and DragDrop to
 * EndDrag. fResetSampleSelectionOnMouseUp links these steps: a plain press sets it, passing over a
 * layer button clears it, and EndDrag acts on it.
 */
#include "editor/layers/LayerRow.h"

#include "editor/EditorWindow.h"
#include "editor/commands/LayerCommands.h"
#include "editor/display/DisplayArea.h"
#include "editor/menus/Menus.h"
#include "editor/status/StatusLine.h"
#include "platform/system/Files.h"

namespace kestu::editor {

using forms::TControl;
using forms::TDragEvent;
using forms::TMouseEvent;

namespace {

constexpr int LayerDragThreshold = 5;

/// The middle of the velocities that play the layer.
float AuditionVelocity(const engine::TLayerManager& layers, int layer)
{
    // Velocity mode splits 0 to 1 into equal bands with layer 0 at the top. With four layers,
    // layer 0 plays at 1 - 0.5 / 4 = 0.875 and layer 3 at 0.125. The maximum with 1 avoids a
    // division by zero on an empty pad.
    if (layers.LayerMode() == shared::lmVelocity)
        return 1 - (static_cast<float>(layer) + 0.5f) / static_cast<float>(std::max(layers.SampleCount(), 1));
    const engine::TRangeItem range = layers.VelocityRange(layer);
    return range.Min + (range.Max - range.Min) * 0.5f;
}

} // namespace

void TLayerRow::AttachMouse(TControl& button)
{
    // The handlers below keep this copy, so the Tag must be set before the button is attached.
    const int layer = button.Tag;
    button.OnMouseDown = [this, &button](const TMouseEvent& event) { MouseDown(button, event); };
    button.OnMouseUp = [this](const TMouseEvent&) { Window.ReleaseAutoSelect(); };
    button.OnMouseEnter = [this, layer] {
        fMouseOverSampleIndex = layer;
        DescribeLayer(layer);
        ShowFloatingInfo(Layers().GetSampleName(layer));
    };
    // Leaves the floating info up; Refresh hides it later, after a delay.
    button.OnMouseLeave = [this] {
        fMouseOverSampleIndex = instrument::NoLayer;
        Window.StatusLine().SetMouseOverInfo("");
    };
    button.OnDragOver = [this, layer](const TDragEvent& event) { return DragOver(layer, event); };
    button.OnDragDrop = [this, layer](const TDragEvent& event) { DragDrop(layer, event); };
    button.OnEndDrag = [this] { EndDrag(); };
    button.OnFileDrop = [this, layer, &button](const forms::TFileDropEvent& event) {
        // Files that are let go where their drag began were not meant to replace anything.
        if (button.MouseCapture())
            return;
        // ReplaceLayersFromDrop takes no layer, so the target has to be made the current one
        // first.
        SetLayerIndex(layer);
        ReplaceLayersFromDrop(event.Files);
    };
}

void TLayerRow::MouseDown(TControl& button, const TMouseEvent& event)
{
    Window.SetFocus();
    Window.EditContext = ecSamples;
    MasterEffect.SetIgnoreAutoSelect(true);
    // Drops a request left over from an earlier press, which a press with keys held must not carry
    // out.
    fResetSampleSelectionOnMouseUp = false;

    const int layer = button.Tag;
    if (event.Button == platform::mbRight) {
        SetLayerIndex(layer);
        Window.UpdateLayerViews();
        Window.Menus().ShowSampleListMenu(layer);
    }
    if (event.Button != platform::mbLeft)
        return;

    const forms::TShiftState& keys = event.Shift;
    // Does not return, because shift can be combined with the drags below.
    if (keys.Shift)
        SetLayerSelected(layer, !Layers().GetLayerSelected(layer));
    if (keys.Ctrl && keys.Alt) {
        DragLayerFilesOut(button);
    } else if (keys.Ctrl || keys.Alt) {
        // Ctrl alone announces a copy and alt alone does not, but both start the same drag without
        // an audition and without touching the selection.
        if (keys.Ctrl)
            Window.DisplayArea().ShowLcdPanel(lcdCopyInfo);
        button.BeginDrag(LayerDragThreshold);
    } else if (!keys.Shift) {
        Audition(layer);
        fResetSampleSelectionOnMouseUp = true;
        button.BeginDrag(LayerDragThreshold);
    }
    Window.UpdateLayerViews();
}

void TLayerRow::Audition(int layer)
{
    SetLayerIndex(layer);
    MasterEffect.TriggerLayer(MasterEffect.PadSelected(), layer, AuditionVelocity(Layers(), layer));
}

void TLayerRow::DragLayerFilesOut(TControl& button)
{
    SetLayerIndex(button.Tag);
    std::vector<std::string> files;
    for (int layer = 0; layer < shared::MaxLayers; ++layer) {
        if (!Layers().GetLayerSelected(layer))
            continue;
        // A selected layer without a file on disk is left out, and if none has one, no drag
        // starts.
        if (std::string file = GetLayerFileForDrag(MasterEffect, MasterEffect.PadSelected(), layer);
            platform::FileExists(file))
            files.push_back(std::move(file));
    }
    if (!files.empty())
        button.StartFileDrag(files);
}

bool TLayerRow::DragOver(int layer, const TDragEvent& event)
{
    ShowFloatingInfo(Layers().GetSampleName(layer));
    const int source = LayerOf(event.Source);
    // Refuses drags that did not begin on a layer button, so DragDrop can take its source to be a
    // layer.
    if (source < 0)
        return false;

    // This is now a drag and not a click, so the selection must outlast it.
    fResetSampleSelectionOnMouseUp = false;
    if (source == layer)
        Window.DisplayArea().HideLcdPanel(lcdSwapInfo);
    else
        Window.DisplayArea().ShowLcdPanel(lcdSwapInfo);
    return true;
}

void TLayerRow::DragDrop(int layer, const TDragEvent& event)
{
    // Letting go over the button where the drag began moves nothing and just tidies the display.
    if (const int source = LayerOf(event.Source); source != layer) {
        MasterEffect.MoveLayer(MasterEffect.PadSelected(), source, layer);
        SetLayerIndex(layer);
    }
    Window.DisplayArea().HideLcdPanel(lcdSwapInfo);
    DescribeLayer(layer);
}

void TLayerRow::EndDrag()
{
    Window.DisplayArea().HideLcdPanel(lcdCopyInfo);
    // Reads and clears the request in one step, so that it is carried out once.
    if (std::exchange(fResetSampleSelectionOnMouseUp, false))
        MasterEffect.ResetLayerSelections(MasterEffect.PadSelected());
    Window.UpdateLayerViews();
}

void TLayerRow::DescribeLayer(int layer)
{
    Window.StatusLine().SetMouseOverLayer(MasterEffect.PadSelected(), layer);
}

} // namespace kestu::editor
