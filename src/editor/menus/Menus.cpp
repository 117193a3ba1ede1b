/*
 * Places the top bar's buttons on the main page and opens the pop-up menus, which the builder
 * functions put together. A button press clears the edit context and calls its handler, while
 * other parts of the editor call the public Show methods. Both ways end in Show, which hands the
 * menu to the window and holds back pad selection by notes until the menu is done. Only the list
 * of kit folders is kept between openings; the rest is built anew each time.
 */
#include "editor/menus/Menus.h"

#include "dialogs/InWindowDialog.h"
#include "editor/EditorWindow.h"
#include "editor/commands/PadCommands.h"
#include "editor/menus/MenuBuilders.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"
#include "forms/Button.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using controls::TVstAnimationButton;
using platform::TMouseButton;

namespace {

constexpr int TopBarTop = 8;
constexpr int TopBarHeight = 16;
// Shown from construction on, and again by Refresh whenever no kit is loaded.
constexpr const char* NoKitCaption = "(no kit)";

} // namespace

// The base class comes first because AddMenuButton needs its Window. The button members are
// references, so they have to be bound here; the buttons themselves belong to the page.
TMenus::TMenus(TEditorWindow& window)
    : TRegion(window),
      fMenuButton(AddMenuButton("MenuButton", "Menu", 16, 40, [this](TMouseButton) { Show(MainMenu(Window)); })),
      fDrumKitButton(
          AddMenuButton("DrumKitButton", NoKitCaption, 112, 120, [this](TMouseButton button) { ShowKitMenu(button); })),
      fOptionsButton(
          AddMenuButton("BankSelectButton", "Options", 291, 40, [this](TMouseButton) { Show(OptionsMenu(Window)); }))
{
    // Given as a function, since the trigger map and output count change while the editor is open;
    // the other two hints are fixed texts.
    Window.StatusLine().Describe(fMenuButton, [this] { return MainMenuInfo(); });
    Window.StatusLine().Describe(fDrumKitButton, "Drum Kit Menu");
    Window.StatusLine().Describe(fOptionsButton, "Options Menu");
    // Decided once, at construction: a later change of the flag does not add or remove the button.
    if (shared::GetGlobals().ShowDebugMenu)
        AddDebugButton();
}

TVstAnimationButton& TMenus::AddMenuButton(std::string name, std::string caption, int left, int width,
                                           std::function<void(TMouseButton)> showMenu)
{
    auto& button = Window.MainPage().AddAt<TVstAnimationButton>(left, TopBarTop, width, TopBarHeight);
    button.Name = std::move(name);
    button.SetCaption(std::move(caption));
    // Opens on the press, not on the release, and passes on which mouse button it was, which
    // ShowKitMenu needs. The handler is moved into the closure, as the parameter ends with this
    // call.
    button.OnMouseDown = [this, showMenu = std::move(showMenu)](const forms::TMouseEvent& event) {
        Window.EditContext = ecNone;
        showMenu(event.Button);
    };
    return button;
}

// Unlike the other three, this button opens on a click, leaves the edit context alone and is not
// kept in a member, so ApplySkin does not dress it.
void TMenus::AddDebugButton()
{
    auto& button = Window.MainPage().AddAt<forms::TButton>(498, 2, 57, 17, "Debug");
    button.Name = "DebugButton";
    button.OnClick = [this] { Show(DebugMenu(Window)); };
}

void TMenus::Refresh()
{
    const instrument::TDrumKitInfo kit = MasterEffect.DrumKitInfo();
    fDrumKitButton.SetCaption(kit.Loaded ? kit.KitName : NoKitCaption);
}

// The options button takes its look from the skin's Midi entry.
void TMenus::ApplySkin(const TSkin& skin)
{
    const auto& buttons = skin.Config().Buttons;
    skin.Dress(fMenuButton, buttons.Menu);
    skin.Dress(fDrumKitButton, buttons.Drumkit);
    skin.Dress(fOptionsButton, buttons.Midi);
}

// With the map "default.ini" and 4 outputs the text is "Main Menu   [Trigger Map = DEFAULT]   [2
// Outputs]".
std::string TMenus::MainMenuInfo() const
{
    const std::string map = platform::UpperCase(shared::ExtractFileNameNoExt(MasterEffect.TriggerMapFileName()));
    const int pairs = MasterEffect.NumOutputs() / 2;
    return "Main Menu   [Trigger Map = " + map + "]   [" + std::to_string(pairs) +
           (pairs == 1 ? " Output]" : " Outputs]");
}

void TMenus::Show(forms::TMenu menu)
{
    // A command must reach the pad for which its menu was opened.
    Window.PopupMenu(std::move(menu), [this] {
        MasterEffect.SetIgnoreAutoSelect(false);
        Window.UpdateLayerViews();
    });
    // Set after PopupMenu, so that a closing callback run during that call cannot undo it. If no
    // menu is open by now, the result is false, and note selection does not stay blocked with no
    // callback left to release it.
    MasterEffect.SetIgnoreAutoSelect(Window.Menu() != nullptr);
}

// The right button opens the alternative menu and the left one the kit list; other buttons do
// nothing. The folders are read on the first left press and then reused until ForgetKitFolders
// empties them.
void TMenus::ShowKitMenu(TMouseButton button)
{
    if (button == platform::mbRight) {
        Show(AltDrumKitMenu(Window));
    } else if (button == platform::mbLeft) {
        if (!fKitFolders)
            fKitFolders = ReadKitFolders();
        Show(DrumKitMenu(Window, *fKitFolders));
    }
}

void TMenus::ShowPadPopUpMenu()
{
    Show(PadPopUpMenu(Window));
}

void TMenus::ShowSelectOutputMenu()
{
    Show(SelectOutputMenu(Window));
}

void TMenus::ShowSelectCutGroupMenu()
{
    Show(SelectCutGroupMenu(Window));
}

void TMenus::ShowSelectCutByGroupMenu()
{
    Show(SelectCutByGroupMenu(Window));
}

void TMenus::ShowFilterTypeMenu()
{
    Show(FilterTypeMenu(Window));
}

void TMenus::ShowAmpEnvTypeMenu()
{
    Show(AmpEnvTypeMenu(Window));
}

void TMenus::ShowModeSelectMenu()
{
    Show(ModeSelectMenu(Window));
}

void TMenus::ShowVelocityRangeOptions()
{
    Show(VelocityRangeOptions(Window));
}

void TMenus::ShowMissingSamplesWarningMenu()
{
    Show(MissingSamplesWarningMenu(Window));
}

void TMenus::ShowSmallSampleListMenu()
{
    Show(SmallSampleListMenu(Window));
}

// An index outside 0 to MaxLayers - 1 opens no menu, so the builder can use it without a check of
// its own.
void TMenus::ShowSampleListMenu(int layer)
{
    if (layer >= 0 && layer < shared::MaxLayers)
        Show(SampleListMenu(Window, layer));
}

// The last parameter is set as soon as the menu opens, even if the user then picks nothing.
void TMenus::ShowKnobMenu(instrument::TParName par, bool offerSetAllLayers)
{
    MasterEffect.MidiManager().SetLastPar(MasterEffect.PadSelected(), par);
    Show(KnobMenu(Window, par, offerSetAllLayers));
}

// The box starts with the name of the selected pad. The pads to rename are looked up when the name
// arrives, not when the box opens, and all of them get the same name.
void TMenus::RenamePads()
{
    dialogs::ShowInWindowInputBox(Window, "Rename Pad", "Pad Name:", MasterEffect.SelectedPad().PadName(),
                                  [this](const std::string& name) {
                                      for (const int pad : SelectedPads(MasterEffect))
                                          MasterEffect.RenamePad(pad, name);
                                  });
}

} // namespace kestu::editor
