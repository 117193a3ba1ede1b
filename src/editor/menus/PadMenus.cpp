// The menus of a pad. They show the selected pad, and change all that are selected.

#include "editor/EditorWindow.h"
#include "editor/commands/EditorCommands.h"
#include "editor/commands/PadCommands.h"
#include "editor/display/DisplayArea.h"
#include "editor/menus/ChoiceMenu.h"
#include "editor/menus/MenuBuilders.h"
#include "editor/menus/Menus.h"
#include "editor/menus/PadFileCommands.h"
#include "editor/status/StatusLine.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using namespace shared;
using engine::TDrumPad;
using forms::Separator;
using forms::SubMenu;
using forms::TMenu;
using forms::TMenuItem;
using instrument::TMasterEffect;

namespace {

// The output menu lists this many stereo pairs whatever the host provides. SelectOutputMenu greys
// the surplus.
constexpr int MenuOutputPairs = 16;
// The highest group on offer. With "Off" for 0, a cut menu has nine items, 0 to 8.
constexpr int MenuCutGroups = 8;

constexpr TChoice<TVoiceMode> VoiceModeChoices[] = {{vmMono, "Mono", "MONO"}, {vmPoly, "Poly", "POLY"}};

// Used by the hidden "Pad Release Mode" entry of the pad menu. Its mark is fixed on rmMixed there
// and is not read from the pad.
constexpr TChoice<TReleaseMode> ReleaseModeChoices[] = {
    {rmNoRelease, "No Release"},
    {rmOnNoteOff, "Release On Note-Off"},
    {rmOnTrigger, "Release On Retrigger"},
    {rmMixed, "Mixed"},
};

/// A pad setting of the instance.
template <typename T>
using TPadSetter = void (TMasterEffect::*)(int, T);

/// What gives every selected pad a value.
template <typename T>
auto SetterOfSelected(TMasterEffect& effect, TPadSetter<T> set)
{
    // The selection is looked up when the setter runs, not when the menu is built, so a click
    // reaches the pads selected at that moment. The effect is held by reference and must outlive
    // the menu.
    return [&effect, set](T value) { ForSelectedPads(effect, set, value); };
}

// The mark compares against the one value passed as current, which the callers read from the
// selected pad. The click writes to every selected pad, so pads that differed before end up equal.
TMenuItem NumberItem(TMasterEffect& effect, std::string caption, TPadSetter<int> set, int value, int current)
{
    // The closure owns its setter and value, so it does not depend on the locals of the builder.
    return {.Caption = std::move(caption),
            .OnClick = [setAll = SetterOfSelected(effect, set), value] { setAll(value); },
            .Checked = value == current};
}

// Serves both Cut and Cut-By. Only the setter and the current value differ.
TMenu CutGroupItems(TMasterEffect& effect, TPadSetter<int> set, int current)
{
    TMenu items;
    // The bound is inclusive because 0 is a real value, "no group", and takes the first line.
    for (int group = 0; group <= MenuCutGroups; ++group)
        items.push_back(NumberItem(effect, group == 0 ? "Off" : std::to_string(group), set, group, current));
    return items;
}

// The short form for submenu captions. Group 0 reads "-" here but "Off" inside the list, and 3
// reads "3" in both.
std::string CutGroupState(int group)
{
    return group == 0 ? "-" : std::to_string(group);
}

/// "B-3    Snare" for the seventh pad.
std::string PadLinkCaption(const TMasterEffect& effect, int pad)
{
    // This test must come before the pad is indexed below. It is also what turns the link value -1
    // into "None".
    if (pad < 0 || pad >= PadCount)
        return "None";
    // For index 6 and a grid side of 4, 6 / 4 = 1 gives 'B' and 6 % 4 + 1 gives 3. The cast keeps
    // the letter a char, as 'A' plus an int is an int. The inner brackets build a std::string
    // first, since a char added to a bare literal would move a pointer instead of joining text.
    return static_cast<char>('A' + pad / GridSide) + ("-" + std::to_string(pad % GridSide + 1)) + "    " +
           effect.Pads()[pad].PadName();
}

TMenuItem PadLinkMenu(TMasterEffect& effect)
{
    const int current = effect.SelectedPad().PadLink();
    TMenu items;
    // Starts at -1 so that "None" is the first item, and choosing it stores -1 as the link.
    for (int pad = -1; pad < PadCount; ++pad)
        items.push_back(NumberItem(effect, PadLinkCaption(effect, pad), &TMasterEffect::SetPadLink, pad, current));
    return SubMenu("Pad Link: " + PadLinkCaption(effect, current), std::move(items));
}

// The table is local and not constexpr because the Loop entry depends on an option that is read at
// each build. The Auto entry passes a fixed false in the same field.
TMenuItem PlayModeMenu(TMasterEffect& effect)
{
    const TChoice<TPlayMode> choices[] = {
        {pmNoteOn, "Note On", "NOTE ON"},
        {pmOneShot, "One Shot", "ONE SHOT"},
        {pmLoop, "Loop", "LOOP", GetGlobals().Options.ShowLoopPlayMode},
        {pmAutoRelease, "Auto", "AUTO", false},
    };
    return ChoiceSubMenu("Play Mode", choices, effect.SelectedPad().PlayMode(),
                         SetterOfSelected(effect, &TMasterEffect::SetPadPlayMode));
}

// The new state is the opposite of what the selected pad had when the menu was built, and all
// selected pads get that same state. If the selected pad is unlocked and two others are locked,
// one click locks all three rather than flipping each.
TMenuItem PadToggleItem(TMasterEffect& effect, std::string caption, bool isOn, TPadSetter<bool> set)
{
    return {.Caption = std::move(caption),
            .OnClick = [setAll = SetterOfSelected(effect, set), isOn] { setAll(!isOn); },
            .Checked = isOn};
}

// The hint may still describe a pad as it was before the reset. TPadGrid writes a hint only while
// the text is empty, so clearing it lets the next mouse move put in a current one.
void ResetPadsOfMenu(TEditorWindow& window)
{
    ResetSelectedPads(window.MasterEffect());
    window.StatusLine().SetMouseOverInfo({});
}

void RenderSelectedPadsToRam(TMasterEffect& effect)
{
    for (const int pad : SelectedPads(effect))
        effect.RenderPadToRam(pad);
}

} // namespace

// Captions, marks and enabled states are fixed while the menu is built, so it has to be built
// afresh each time it is shown. The actions take the window or effect by reference and find their
// pads on the click.
TMenu PadPopUpMenu(TEditorWindow& window)
{
    TMasterEffect& effect = window.MasterEffect();
    // Read only during the build. No action captures it, so a later change of selection cannot
    // leave one working on the old pad.
    const TDrumPad& pad = effect.SelectedPad();
    // The order here is the order on screen. Outputs are stored from 0 and shown from 1, so a
    // stored 2 gives "Output: 3".
    return {
        {.Caption = "Reset Pad", .OnClick = [&window] { ResetPadsOfMenu(window); }, .ShortCutText = "Del"},
        {.Caption = "Rename Pad...", .OnClick = [&window] { window.Menus().RenamePads(); }, .ShortCutText = "F2"},
        {"Learn Trigger Notes...", [&window] { window.DisplayArea().LearnAllTriggerNotes(); }},
        {"Clear Trigger Note", [&effect] { ClearTriggerNotes(effect); }},
        Separator(),
        {.Caption = "Cut", .OnClick = [&window] { CutSelectedPad(window); }, .ShortCutText = "Ctrl+X"},
        {.Caption = "Copy", .OnClick = [&window] { CopySelectedPad(window); }, .ShortCutText = "Ctrl+C"},
        {.Caption = "Paste", .OnClick = [&window] { PasteIntoSelectedPad(window, true); }, .ShortCutText = "Ctrl+V"},
        Separator(),
        {"Render Pad To RAM", [&effect] { RenderSelectedPadsToRam(effect); }},
        {"Render Pad To Disk...", [&window] { RenderPadsToFiles(window, &TMasterEffect::RenderPadToDisk); }},
        {"Save Render Only...", [&window] { RenderPadsToFiles(window, &TMasterEffect::SaveRenderToDisk); }},
        Separator(),
        {"Import Cell...", [&window] { ChooseAndImportCell(window); }},
        {"Export Cell...", [&window] { ChooseAndExportCell(window); }},
        {"Export Cell + Samples In Folder...", [&window] { ChooseAndExportCellWithSamples(window); }},
        Separator(),
        ChoiceSubMenu("Voice Mode", VoiceModeChoices, pad.VoiceMode(),
                      SetterOfSelected(effect, &TMasterEffect::SetPadVoiceMode)),
        PlayModeMenu(effect),
        {.Caption = "Pad Release Mode",
         .Visible = false,
         .Items =
             ChoiceItems(ReleaseModeChoices, rmMixed, SetterOfSelected(effect, &TMasterEffect::SetPadReleaseMode))},
        PadLinkMenu(effect),
        SubMenu("Output: " + std::to_string(pad.CurOutput() + 1), SelectOutputMenu(window)),
        SubMenu("Cut: " + CutGroupState(pad.Cut()), SelectCutGroupMenu(window)),
        SubMenu("Cut-By: " + CutGroupState(pad.CutBy()), SelectCutByGroupMenu(window)),
        Separator(),
        PadToggleItem(effect, "Pad Lock", pad.IsLocked(), &TMasterEffect::SetPadIsLocked),
        PadToggleItem(effect, "Pad Mute", pad.IsMute(), &TMasterEffect::SetPadIsMute),
        PadToggleItem(effect, "Pad Solo", pad.IsSolo(), &TMasterEffect::SetPadIsSolo),
    };
}

// Lists all pairs, with the selected pad's own one marked even if the host does not offer it.
TMenu SelectOutputMenu(TEditorWindow& window)
{
    TMasterEffect& effect = window.MasterEffect();
    TMenu items;
    for (int pair = 0; pair < MenuOutputPairs; ++pair) {
        items.push_back(NumberItem(effect, std::to_string(pair + 1), &TMasterEffect::SetPadCurOutput, pair,
                                   effect.SelectedPad().CurOutput()));
        // Two channels make a pair, and an odd channel is dropped by the division. With 8 outputs,
        // pairs 0 to 3 are enabled, shown as 1 to 4.
        items.back().Enabled = pair < effect.NumOutputs() / 2;
        // True for one item only, index 8 shown as "9", which splits the sixteen into two halves
        // of eight.
        items.back().Break = pair == MenuOutputPairs / 2;
    }
    return items;
}

TMenu SelectCutGroupMenu(TEditorWindow& window)
{
    return CutGroupItems(window.MasterEffect(), &TMasterEffect::SetPadCut, window.MasterEffect().SelectedPad().Cut());
}

TMenu SelectCutByGroupMenu(TEditorWindow& window)
{
    return CutGroupItems(window.MasterEffect(), &TMasterEffect::SetPadCutBy,
                         window.MasterEffect().SelectedPad().CutBy());
}

} // namespace kestu::editor
