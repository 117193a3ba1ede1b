#pragma once

#include "controls/VstAnimationButton.h"
#include "editor/Region.h"
#include "editor/menus/KitFolders.h"
#include "forms/Menu.h"
#include "instrument/ParName.h"

#include <optional>

namespace kestu::editor {

/// The buttons of the top bar, and every pop-up menu but the browser's. A menu is built as it opens, at the mouse.
/// Until it has closed and its command has run, incoming notes do not select another pad.
class TMenus : public TRegion {
public:
    explicit TMenus(TEditorWindow& window);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;
    void OptionsChanged() override { ForgetKitFolders(); }

    void ShowPadPopUpMenu();
    void ShowSelectOutputMenu();
    void ShowSelectCutGroupMenu();
    void ShowSelectCutByGroupMenu();
    void ShowFilterTypeMenu();
    void ShowAmpEnvTypeMenu();
    void ShowModeSelectMenu();
    void ShowVelocityRangeOptions();
    void ShowMissingSamplesWarningMenu();

    /// The menu of one layer of the selected pad, and the one of the layer row's free area.
    void ShowSampleListMenu(int layer);
    void ShowSmallSampleListMenu();

    /// Offers MIDI learn for a kind of setting, which becomes the learn manager's last parameter.
    void ShowKnobMenu(instrument::TParName par, bool offerSetAllLayers);

    /// Asks for a new name for the selected pads.
    void RenamePads();

    /// The kit folders are read when their menu first opens, and again only after this.
    void ForgetKitFolders() { fKitFolders.reset(); }

private:
    controls::TVstAnimationButton& AddMenuButton(std::string name, std::string caption, int left, int width,
                                                 std::function<void(platform::TMouseButton)> showMenu);
    void AddDebugButton();
    void ShowKitMenu(platform::TMouseButton button);
    void Show(forms::TMenu menu);
    std::string MainMenuInfo() const;

    controls::TVstAnimationButton& fMenuButton;
    controls::TVstAnimationButton& fDrumKitButton;
    controls::TVstAnimationButton& fOptionsButton;
    std::optional<std::vector<TKitFolder>> fKitFolders;
};

} // namespace kestu::editor
