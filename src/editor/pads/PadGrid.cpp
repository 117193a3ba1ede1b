/*
 * Creates the pad controls, links each to a drum pad and copies the state of the instrument into
 * them. A control has a fixed place on screen, while its Tag holds the index of the pad it stands
 * for. The event handlers, Refresh and ApplySkin all go through the Tag, so turning the grid over
 * only means giving out new Tags. BuildDrumPadList must therefore run before any of them.
 */
#include "editor/pads/PadGrid.h"

#include "editor/EditorWindow.h"
#include "editor/commands/PadCommands.h"
#include "editor/pads/PadDrops.h"
#include "editor/pads/PadTexts.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using controls::TVstKestuPad;

namespace {

// Columns are 80 apart for pads 75 wide, and rows 51 apart for pads 45 high, which leaves gaps of
// 5 and 6.
constexpr int PadLefts[GridSide] = {16, 96, 176, 256};
constexpr int PadTops[GridSide] = {41, 92, 143, 194};
constexpr int PadWidth = 75;
constexpr int PadHeight = 45;
constexpr int PadFontHeight = -10;

} // namespace

TPadGrid::TPadGrid(TEditorWindow& window) : TRegion(window), fMouse(window)
{
    for (int place = 0; place < shared::PadCount; ++place)
        fControls.push_back(&AddPad(place));
    // Needs the complete list of controls, so it comes after the loop.
    BuildDrumPadList();
}

TVstKestuPad& TPadGrid::AddPad(int place)
{
    auto& pad = Window.MainPage().AddAt<TVstKestuPad>(PadLefts[place % GridSide], PadTops[place / GridSide], PadWidth,
                                                      PadHeight);
    // Named by place, so this name stays when the grid is inverted. The accessible name follows
    // the pad instead.
    pad.Name = "Pad" + std::to_string(place);
    platform::TFont font = pad.Font();
    font.Height = PadFontHeight;
    pad.SetFont(font);

    fMouse.Attach(pad);
    pad.OnFileDrop = [this, &pad](const forms::TFileDropEvent& event) {
        // A render that is let go where its drag began was not meant to become a layer.
        if (!pad.MouseCapture())
            DropFilesOnPad(Window, pad.Tag, event.Files);
    };
    // Reads the Tag at each event, so the hint is right after an inversion. Text that is already
    // shown is not replaced, and leaving the pad clears it for the next one.
    pad.OnMouseMove = [this, &pad](const forms::TMouseEvent&) {
        if (Window.StatusLine().MouseOverInfo().empty())
            Window.StatusLine().SetMouseOverInfo(PadHint(pad.Tag, MasterEffect.Pads()[pad.Tag]));
    };
    pad.OnMouseLeave = [this] { Window.StatusLine().SetMouseOverInfo(""); };
    return pad;
}

void TPadGrid::BuildDrumPadList()
{
    const bool inverted = shared::GetGlobals().Options.InvertDrumPads;
    for (int place = 0; place < shared::PadCount; ++place) {
        const int row = place / GridSide;
        TVstKestuPad& control = *fControls[place];
        // Inverting swaps the rows but keeps the columns. With a side of 4, place 0 gets (4 - 1 -
        // 0) * 4 + 0 = 12, "Pad 13", and place 13 gets 0 * 4 + 1 = 1, "Pad 2". Without inversion
        // the Tag equals the place.
        control.Tag = (inverted ? GridSide - 1 - row : row) * GridSide + place % GridSide;
        control.Accessible.Name = "Pad " + std::to_string(control.Tag + 1);
    }
}

void TPadGrid::Refresh()
{
    const int selected = MasterEffect.PadSelected();
    for (TVstKestuPad* control : fControls) {
        const int index = control->Tag;
        const engine::TDrumPad& pad = MasterEffect.Pads()[index];
        control->SetTriggered(MasterEffect.TakeHasBeenTriggered(index));

        const controls::TPadState state = pad.IsMultiSelected() ? controls::psMultiSelected : controls::psNotSelected;
        // The selected pad may be part of a multiple selection too, and its own state wins.
        control->SetPadState(index == selected ? controls::psSelected : state);
        control->SetMute(MasterEffect.ShowMute(index));
        control->SetSolo(MasterEffect.ShowSolo(index));
        control->SetCut(pad.Cut());
        control->SetCutBy(pad.CutBy());
        control->SetIsLocked(pad.IsLocked());
        control->SetCaption(PadCaption(pad, MasterEffect.PadDisplayMode()));
    }
}

void TPadGrid::ApplySkin(const TSkin& skin)
{
    fHasSkin = true;
    const TSkinConfig& config = skin.Config();
    for (TVstKestuPad* control : fControls) {
        // Images belong to the drum pad, not to the place, so the Tags must be current here. The
        // colours below are common to all pads.
        const TPadInfo& images = config.PadInfo[control->Tag];
        control->PadBitmap.SetBitmap(skin.Image(images.PadBitmap));
        control->SelectedBitmap.SetBitmap(skin.Image(images.SelectedBitmap));
        control->TriggeredBitmap.SetBitmap(skin.Image(images.TriggeredBitmap));
        control->MultiSelectedBitmap.SetBitmap(skin.Image(images.MultiSelectedBitmap));
        control->SetCaptionColor(SkinColorToInt(config.DrumPadTextColor));
        control->SetMuteColor(SkinColorToInt(config.DrumPadMuteOutlineColor));
        control->SetSoloColor(SkinColorToInt(config.DrumPadSoloOutlineColor));
    }
}

// New Tags first, then the skin, since the images are chosen by Tag. Before the first ApplySkin
// there are none to move, and the window's skin is not asked for.
void TPadGrid::OptionsChanged()
{
    BuildDrumPadList();
    // A skin may give each pad images of its own, which move with it.
    if (fHasSkin)
        ApplySkin(Window.Skin());
}

} // namespace kestu::editor
