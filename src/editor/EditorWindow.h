#pragma once

#include "controls/VstPageControl.h"
#include "editor/Region.h"
#include "forms/Form.h"
#include "forms/Timer.h"

namespace kestu::dialogs {
class TFloatingInfo;
}

namespace kestu::editor {

class TBrowser;
class TDisplayArea;
class THotKeyCommands;
class TKitLoader;
class TKnobPanels;
class TLayerRow;
class TMenus;
class TPadGrid;
class TPadStrip;
class TStatusLine;

/// What the last click addressed, and so what the Delete key acts on.
enum TEditContext { ecNone, ecSamples, ecPads };

/// The editor of one instance: a front that owns one object for each region. It edits only through the engine, and
/// learns of the engine's changes by polling.
///
/// The host may close it during any dialog or call to the host. The window and the engine then live until the handler
/// has returned (see forms::Dispose), but `IsOpen()` turns false, and dialogs answer as if cancelled.
class TEditorWindow : public forms::TForm {
public:
    explicit TEditorWindow(instrument::TMasterEffect& masterEffect);
    ~TEditorWindow() override;

    /// The second stage, once the window lies in the host's: the skin, the hot keys and the refresh timer.
    void PostCreateSetup();
    /// Stops the refresh and all learning. Closing the window does this too.
    void AboutToCloseWindow();

    void UpdateGUI();
    void RepaintGui() { Invalidate(); }
    void EventHandler_OptionsChanged();
    /// Loads the skin that the options name, or the nearest thing to it, and dresses every region in it.
    void LoadSkin();
    void ShowMainPage() { MainPageControl().ShowPage("MainPage"); }

    /// Shows a message inside the window, and returns at once.
    void ShowMessage(const std::string& text);
    /// Brings the waveform and the layer row up to date after a command, without waiting for the next refresh.
    void UpdateLayerViews();
    /// Lets notes select their pad again after a press. A menu that the press opened does so itself when it closes.
    void ReleaseAutoSelect() { fMasterEffect.SetIgnoreAutoSelect(Menu() != nullptr); }

    /// True while the refresh writes into the controls. Their change handlers then do nothing.
    bool Manually() const { return fManually; }
    /// True when the data folder is missing, and the window shows only a notice of that.
    bool ShowErrorForm() const { return fShowErrorForm; }
    TEditContext EditContext = ecNone;

    instrument::TMasterEffect& MasterEffect() const { return fMasterEffect; }
    const TSkin& Skin() const { return *fSkin; }
    /// The pop-up that shows a knob's value or a layer's name.
    dialogs::TFloatingInfo& FloatingInfo() const { return *fFloatingInfo; }

    /// The window's three columns, from the left, and the page that fills the third.
    controls::TVstPanel& SidePanel() const { return fSidePanel; }
    controls::TVstPanel& BrowserPanel() const { return fBrowserPanel; }
    controls::TVstPageControl& MainPageControl() const { return fMainPageControl; }
    controls::TVstPage& MainPage() const { return fMainPage; }

    TKitLoader& KitLoader() const { return *fKitLoader; }
    TMenus& Menus() const { return *fMenus; }
    TPadGrid& PadGrid() const { return *fPadGrid; }
    TPadStrip& PadStrip() const { return *fPadStrip; }
    TDisplayArea& DisplayArea() const { return *fDisplayArea; }
    TLayerRow& LayerRow() const { return *fLayerRow; }
    TKnobPanels& KnobPanels() const { return *fKnobPanels; }
    TBrowser& Browser() const { return *fBrowser; }
    TStatusLine& StatusLine() const { return *fStatusLine; }
    THotKeyCommands& HotKeys() const { return *fHotKeys; }

private:
    template <typename T>
    std::unique_ptr<T> MakeRegion();
    controls::TVstPage& SetUpMainPage();
    void ShowMissingDataNotice();
    void ReportSampleError();

    instrument::TMasterEffect& fMasterEffect;
    controls::TVstPanel& fSidePanel;
    controls::TVstPanel& fBrowserPanel;
    controls::TVstPageControl& fMainPageControl;
    controls::TVstPage& fMainPage;
    const bool fShowErrorForm;
    bool fManually = false;
    int fLastSelected = -1;
    forms::TTimer fUpdateTimer{this};
    const std::unique_ptr<TSkin> fSkin;
    const std::unique_ptr<dialogs::TFloatingInfo> fFloatingInfo;

    std::vector<TRegion*> fRegions;
    const std::unique_ptr<TStatusLine> fStatusLine;
    const std::unique_ptr<TKitLoader> fKitLoader;
    const std::unique_ptr<TMenus> fMenus;
    const std::unique_ptr<TPadGrid> fPadGrid;
    const std::unique_ptr<TPadStrip> fPadStrip;
    const std::unique_ptr<TDisplayArea> fDisplayArea;
    const std::unique_ptr<TLayerRow> fLayerRow;
    const std::unique_ptr<TKnobPanels> fKnobPanels;
    const std::unique_ptr<TBrowser> fBrowser;
    const std::unique_ptr<THotKeyCommands> fHotKeys;
};

} // namespace kestu::editor
