/*
 * Turns mouse presses and drags on pads into engine and window actions. A press rewrites the
 * shared gesture record with its pad and, where a drag may follow, its kind. Moves over other pads
 * spread a selection or disarm what a plain click would have done, and a drop carries out a copy,
 * swap or layer transfer. The end of the drag then settles what is still armed, so the handlers
 * rely on running in the order press, pass, drop, end.
 */
#include "editor/pads/PadMouse.h"

#include "controls/VstKestuPad.h"
#include "editor/EditorWindow.h"
#include "editor/commands/LayerCommands.h"
#include "editor/display/DisplayArea.h"
#include "editor/layers/LayerRow.h"
#include "editor/menus/Menus.h"
#include "editor/status/StatusLine.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"
#include "shared/TemporaryFiles.h"

#include <algorithm>

namespace kestu::editor {

using forms::TControl;
using forms::TDragEvent;
using forms::TMouseEvent;

namespace {

constexpr int PadDragThreshold = 15;

/// Full in the top seventh of the pad, and nothing in the bottom seventh.
float VelocityOfPress(int y, int padHeight)
{
    // With a pad 70 high, y = 10 gives 1.2 - 0.2 = 1, y = 35 gives 0.7 - 0.2 = 0.5, and y = 60
    // gives 0. The cast keeps the division from being done in whole numbers.
    return static_cast<float>(std::clamp((1 - static_cast<double>(y) / padHeight) * 1.4 - 0.2, 0.0, 1.0));
}

// One layer of more than half a second is enough: at 44100 Hz that means over 22050 frames, and
// exactly 22050 is not long. A pad without layers holds none.
bool HoldsALongSample(const engine::TDrumPad& pad)
{
    constexpr float LongSeconds = 0.5f;
    const auto layers = pad.LayerManager().Snapshot().Slots;
    return std::any_of(layers.begin(), layers.end(), [](const engine::TLayerRef& layer) {
        return static_cast<float>(layer->Sample.SampleFrames()) > LongSeconds * layer->Sample.SampleRate();
    });
}

} // namespace

TPadMouse::TPadMouse(TEditorWindow& window) : fWindow(window), fEffect(window.MasterEffect()) {}

// The handlers keep references to the pad and to this object, so both must live as long as the
// handlers may be called. Tag is read at each event, so a control that is given another pad later
// needs no second Attach.
void TPadMouse::Attach(TControl& pad)
{
    pad.OnMouseDown = [this, &pad](const TMouseEvent& event) { MouseDown(pad, event); };
    pad.OnDragOver = [this, &pad](const TDragEvent& event) { return DragOver(pad.Tag, event); };
    pad.OnDragDrop = [this, &pad](const TDragEvent& event) { DragDrop(pad.Tag, event); };
    pad.OnEndDrag = [this] { EndDrag(); };
}

void TPadMouse::MouseDown(TControl& pad, const TMouseEvent& event)
{
    const forms::TShiftState& keys = event.Shift;
    // Another button does not disturb a gesture of the left one.
    if (keys.Left && event.Button != platform::mbLeft)
        return;

    fWindow.SetFocus();
    fWindow.EditContext = ecPads;
    fEffect.StopPreview();
    // Starts from a blank record: the fields not named here take their defaults, so nothing armed
    // by an earlier press survives.
    fGesture = {.PadIndex = pad.Tag};

    const float velocity = VelocityOfPress(event.Pos.Y, pad.Height());
    if (event.Button == platform::mbRight)
        ShowMenu(pad.Tag, velocity);
    if (event.Button != platform::mbLeft)
        return;

    // The order of the tests matters. Ctrl with Alt must come before the test for either one, or
    // it would start a copy. Shift on the pad that is already selected falls through to Play,
    // unless Ctrl or Alt is held too.
    if (keys.Ctrl && keys.Alt) {
        DragRenderOut(pad);
    } else if (keys.Shift && pad.Tag != fEffect.PadSelected()) {
        fEffect.TogglePadMultiSelect(pad.Tag);
        // The state is read after the toggle, so the drag spreads what the press has just done:
        // unmarking a marked pad goes on to unmark the pads it passes.
        BeginDrag(pad, fEffect.Pads()[pad.Tag].IsMultiSelected() ? dkSelect : dkDeselect);
    } else if (keys.Ctrl || keys.Alt) {
        fWindow.DisplayArea().ShowLcdPanel(keys.Ctrl ? lcdCopyInfo : lcdSwapInfo);
        BeginDrag(pad, keys.Ctrl ? dkCopy : dkSwap);
    } else {
        Play(pad, velocity, keys.Shift);
    }
}

void TPadMouse::BeginDrag(TControl& pad, TDragKind kind)
{
    fGesture.Kind = kind;
    pad.BeginDrag(PadDragThreshold);
}

void TPadMouse::Play(TControl& pad, float velocity, bool shiftIsHeld)
{
    // Must be read before SelectPad below, which changes the selected pad; afterwards the test
    // could no longer tell a click on the selected pad from one on another.
    fGesture.ResetsSelection = pad.Tag == fEffect.PadSelected();
    // Holding Shift lets the pad sound on after the release, whatever the option says.
    fGesture.SilencesPad = !shiftIsHeld && shared::GetGlobals().Options.MuteDrumPadOnMouseUp;
    fEffect.DrumPad_MouseDown(pad.Tag, velocity);
    fEffect.SelectPad(pad.Tag, false, velocity);
    BeginDrag(pad, dkSelect);

    fWindow.UpdateLayerViews();
    fWindow.StatusLine().SetMouseOverLayer(pad.Tag, fEffect.Pads()[pad.Tag].LayerIndex());
}

void TPadMouse::ShowMenu(int padIndex, float velocity)
{
    // A right press on the selected pad leaves the selection as it is, so the menu can open on it.
    if (padIndex != fEffect.PadSelected())
        fEffect.SelectPad(padIndex, false, velocity);
    fWindow.UpdateLayerViews();
    fWindow.Menus().ShowPadPopUpMenu();
}

// Renders the selected pad; the pressed control merely hosts the drag. The gesture keeps the kind
// dkNone, so a drop back on a pad copies, swaps and selects nothing.
void TPadMouse::DragRenderOut(TControl& pad)
{
    const std::string& folder = shared::GetGlobals().Directories.TempDir;
    if (!platform::DirectoryExists(folder))
        return;

    // The pad's name comes from a kit, and must not decide where the file lands.
    const int selected = fEffect.PadSelected();
    const std::string padName = fEffect.Pads()[selected].PadName();
    const std::string name = platform::PlainFileName(padName.empty() ? "Rendered.wav" : padName + " Rendered.wav");
    const std::string file = shared::MakeUniqueFileName(platform::JoinPath(folder, name));

    fEffect.SaveRenderToDisk(selected, file);
    // The file itself is the proof of success: without it the user gets a message and no drag
    // starts.
    if (!platform::FileExists(file)) {
        fWindow.ShowMessage("Could not render sample. " + file);
        return;
    }
    shared::AddTemporaryFile(file);
    pad.StartFileDrag({file});
}

// The result tells whether the source may be dropped here: layers and pads may, other sources are
// refused. For a layer the copy panel follows the Ctrl key at each call, as the key may change
// during the drag.
bool TPadMouse::DragOver(int padIndex, const TDragEvent& event)
{
    if (fWindow.LayerRow().LayerOf(event.Source) >= 0) {
        if (event.Shift.Ctrl)
            fWindow.DisplayArea().ShowLcdPanel(lcdCopyInfo);
        else
            fWindow.DisplayArea().HideLcdPanel(lcdCopyInfo);
        return true;
    }
    if (!dynamic_cast<const controls::TVstKestuPad*>(&event.Source))
        return false;
    PassOver(padIndex);
    return true;
}

void TPadMouse::PassOver(int padIndex)
{
    // Reaching another pad turns the click into a drag for good; coming back to the first pad does
    // not arm these two again.
    if (padIndex != fGesture.PadIndex) {
        fGesture.SilencesPad = false;
        fGesture.ResetsSelection = false;
    }

    // Taken before SelectPad, so that the layer views are refreshed just when the selection really
    // moves to another pad.
    const bool isTheSelectedPad = padIndex == fEffect.PadSelected();
    if (fGesture.Kind == dkSelect) {
        // Marked first, so that selecting it keeps the others.
        fEffect.SetPadIsMultiSelected(padIndex, true);
        fEffect.SelectPad(padIndex);
        if (!isTheSelectedPad)
            fWindow.UpdateLayerViews();
    } else if (fGesture.Kind == dkDeselect && !isTheSelectedPad) {
        // The selected pad is passed over, so a deselecting drag leaves its mark alone.
        fEffect.SetPadIsMultiSelected(padIndex, false);
    }
}

void TPadMouse::DragDrop(int padIndex, const TDragEvent& event)
{
    if (fWindow.LayerRow().LayerOf(event.Source) >= 0) {
        // Ctrl is read at the drop, not at the start of the drag. The layers come from the
        // selected pad, and the gesture record plays no part.
        const auto transfer = event.Shift.Ctrl ? CopySelectedLayers : MoveSelectedLayers;
        transfer(fEffect, fEffect.PadSelected(), padIndex);
        fWindow.UpdateLayerViews();
    } else if ((fGesture.Kind == dkCopy || fGesture.Kind == dkSwap) && padIndex != fGesture.PadIndex) {
        // The record still holds the source pad, so the target can be selected first. A copy or
        // swap dropped on its own source does nothing.
        fEffect.SelectPad(padIndex);
        if (fGesture.Kind == dkCopy)
            fEffect.CopyPad(fGesture.PadIndex, padIndex);
        else
            fEffect.SwapPad(fGesture.PadIndex, padIndex);
    } else if (fGesture.Kind == dkSelect) {
        // A drag that ends on a pad, even on the one that it began on, meant the selection it made.
        fGesture.ResetsSelection = false;
    }
}

void TPadMouse::EndDrag()
{
    // The record is emptied before the calls below, so they run with nothing armed, and a second
    // end would neither reset the selection nor silence a pad.
    const TGesture gesture = std::exchange(fGesture, {});
    if (gesture.ResetsSelection)
        fEffect.ResetPadSelections();
    // Pads with short samples alone are left to ring out.
    if (gesture.SilencesPad && HoldsALongSample(fEffect.Pads()[gesture.PadIndex]))
        fEffect.QuickReleasePad(gesture.PadIndex);
    fEffect.DrumPad_MouseUp();

    fWindow.EditContext = ecPads;
    // The copy panel is the choice for the other kinds too, including those that have shown no
    // panel.
    fWindow.DisplayArea().HideLcdPanel(gesture.Kind == dkSwap ? lcdSwapInfo : lcdCopyInfo);
    fWindow.UpdateLayerViews();
}

} // namespace kestu::editor
