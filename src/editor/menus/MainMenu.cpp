// The menu of the instance's MIDI and output settings.

#include "editor/EditorWindow.h"
#include "editor/commands/FileChoosers.h"
#include "editor/display/DisplayArea.h"
#include "editor/menus/ChoiceMenu.h"
#include "editor/menus/MenuBuilders.h"
#include "kitfiles/StoredFile.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using namespace instrument;
using forms::Separator;
using forms::SubMenu;
using forms::TMenu;
using forms::TMenuItem;
using shared::GetGlobals;

namespace {

// Counts stereo pairs, not single outputs: OutputCountMenu doubles the chosen value, so 8 asks for
// 16 outputs.
constexpr TChoice<int> OutputPairChoices[] = {{1, "1"}, {2, "2"}, {4, "4"}, {8, "8"}, {12, "12"}, {16, "16"}};

constexpr TChoice<TPadDisplayMode> PadViewChoices[] = {{pdName, "Name", "NAME"}, {pdNote, "Note", "NOTE"}};

constexpr TChoice<TPitchBendLink> PitchBendChoices[] = {
    {pbIgnore, "Ignore", "IGNORE"},
    {pb6Tones, "Global Pitch +/- 6 Semitones ", "+/- 6 TONES"},
    {pb12Tones, "Global Pitch +/- 12 Semitones", "+/- 12 TONES"},
};

constexpr TChoice<TModWheelLink> ModWheelChoices[] = {{mwIgnore, "Ignore", "IGNORE"},
                                                      {mwVolume, "Global Volume", "VOLUME"}};

// The folder is looked up on each call, so commands that run later use the directory that is set
// by then.
std::string InTriggerMapFolder(const std::string& name)
{
    return platform::JoinPath(GetGlobals().Directories.TriggerMapDir, name);
}

// The chooser starts in the trigger map folder, and an empty result means that no file was chosen.
void SaveTriggerMapAs(TEditorWindow& window)
{
    const std::string file = ChooseFileToSave(window, fkTriggerMap, GetGlobals().Directories.TriggerMapDir);
    if (!file.empty())
        window.MasterEffect().SaveTriggerMap(file);
}

// Writes to a fixed name without asking. As no chooser is involved, the folder itself is checked
// first, and the user is told if it is gone.
void SaveTriggerMapAsDefault(TEditorWindow& window)
{
    if (platform::DirectoryExists(GetGlobals().Directories.TriggerMapDir))
        window.MasterEffect().SaveTriggerMap(InTriggerMapFolder("Default.ini"));
    else
        window.ShowMessage("Error saving trigger map. The trigger map directory couldn't be found.");
}

// Builds the submenu from the files in the trigger map folder and the name of the map in use. If
// that name is "Rock.map" and the file is found, the title reads "Trigger Map: ROCK". If it is not
// found, the title is just "Trigger Map" and a checked, disabled "Custom" item appears.
TMenuItem TriggerMapMenu(TEditorWindow& window)
{
    TMasterEffect& effect = window.MasterEffect();
    const std::string current = effect.TriggerMapFileName();
    // A kit made on another system may spell the name in another letter case; only the check mark asks for the same.
    const bool isCustom = !kitfiles::FindStoredFile(InTriggerMapFolder(current));

    TMenu items = {
        {"Learn Trigger Notes...", [&window] { window.DisplayArea().LearnAllTriggerNotes(); }},
        {"Save Trigger Map...", [&window] { SaveTriggerMapAs(window); }},
        {"Save Trigger Map As Default", [&window] { SaveTriggerMapAsDefault(window); }},
        Separator(),
        {.Caption = "Custom", .Checked = isCustom, .Enabled = false, .Visible = isCustom},
    };
    // Each command copies its file name, because the list it comes from is gone after the loop.
    // The name keeps its extension for loading; only the caption drops it.
    for (const std::string& name : shared::ListFiles(GetGlobals().Directories.TriggerMapDir, "*.map;*.ini"))
        items.push_back({.Caption = shared::ExtractFileNameNoExt(name),
                         .OnClick = [&effect, name] { effect.LoadTriggerMap(InTriggerMapFolder(name)); },
                         .Checked = name == current});

    const std::string state = isCustom ? "" : ": " + platform::UpperCase(shared::ExtractFileNameNoExt(current));
    return SubMenu("Trigger Map" + state, std::move(items));
}

// The engine counts single outputs and the menu counts pairs, so the number is halved for display
// and doubled on choice: 4 outputs show as "2 STEREO PAIRS", and choosing "8" requests 16. The
// title is made from the count itself, so it also holds for a number that is not among the
// choices.
TMenuItem OutputCountMenu(TMasterEffect& effect)
{
    const int pairs = effect.NumOutputs() / 2;
    TMenuItem item =
        SubMenu("Outputs: " + std::to_string(pairs) + (pairs == 1 ? " STEREO PAIR" : " STEREO PAIRS"),
                ChoiceItems(OutputPairChoices, pairs, [&effect](int count) { effect.ChangeNumOutputs(count * 2); }));
    // Either policy alone hides the item. It is still built, so the menu keeps the same items in
    // the same order.
    const shared::TWorkAroundPolicies& policies = GetGlobals().WorkAroundPolicies;
    item.Visible = !policies.OutputsAreFixed() && !policies.UseMaxOutputs();
    return item;
}

// The title shows the state at the time of building. The toggle is not told that state and has to
// read the current one when it runs.
TMenuItem OnOffItem(const std::string& title, bool isOn, forms::TNotifyEvent toggle)
{
    return {title + (isOn ? ": ON" : ": OFF"), std::move(toggle)};
}

/// A setting of the instance, by its getter and its Set operation.
template <typename T, std::size_t Count>
TMenuItem SettingMenu(std::string title, const TChoice<T> (&choices)[Count], TMasterEffect& effect,
                      T (TMasterEffect::*get)() const, void (TMasterEffect::*set)(T))
{
    // The getter runs once, now, to find the present choice; the setter runs on a click with the
    // value of the chosen row. Choosing the last row of PitchBendChoices thus calls
    // SetPitchBendLink(pb12Tones). Both must use the same T as the table, or the template does not
    // match.
    return ChoiceSubMenu(std::move(title), choices, (effect.*get)(), [&effect, set](T value) { (effect.*set)(value); });
}

} // namespace

// Most items act on this instance through effect, but "Select Pad With MIDI Notes" changes the
// options in the globals, which is why its command captures nothing.
TMenu MainMenu(TEditorWindow& window)
{
    TMasterEffect& effect = window.MasterEffect();
    // Fully built with title, toggle and check mark, then hidden; it stays part of the menu
    // without being displayed.
    TMenuItem pitchMode =
        OnOffItem("Pitch Mode", effect.PitchMode(), [&effect] { effect.SetPitchMode(!effect.PitchMode()); });
    pitchMode.Checked = effect.PitchMode();
    pitchMode.Visible = false;
    return {
        TriggerMapMenu(window),
        pitchMode,
        OutputCountMenu(effect),
        SettingMenu("Pad View", PadViewChoices, effect, &TMasterEffect::PadDisplayMode,
                    &TMasterEffect::SetPadDisplayMode),
        OnOffItem("Select Pad With MIDI Notes", GetGlobals().Options.AutoSelectPad,
                  [] {
                      // Taken by reference so that the new value lands in the option itself and
                      // not in a copy.
                      shared::TRelaxed<bool>& autoSelect = GetGlobals().Options.AutoSelectPad;
                      autoSelect = !autoSelect;
                  }),
        Separator(),
        SettingMenu("Pitchbend", PitchBendChoices, effect, &TMasterEffect::PitchBendLink,
                    &TMasterEffect::SetPitchBendLink),
        SettingMenu("Modulation Wheel", ModWheelChoices, effect, &TMasterEffect::ModWheelLink,
                    &TMasterEffect::SetModWheelLink),
    };
}

} // namespace kestu::editor
