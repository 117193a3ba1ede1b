/*
 * Assembles the editor window and keeps it in step with the engine. The constructor makes the
 * columns, the page and the regions, and PostCreateSetup later starts the timer and the hot keys
 * and loads the skin. Each tick then runs UpdateGUI, which serves the engine's requests and
 * refreshes the regions. Refreshes, option changes and skins all reach the regions through
 * fRegions. Without a data folder the regions are still made, but their columns are hidden behind
 * a notice and the second stage does nothing.
 */
#include "editor/EditorWindow.h"

#include "dialogs/FloatingInfo.h"
#include "dialogs/InWindowDialog.h"
#include "editor/Support.h"
#include "editor/browser/Browser.h"
#include "editor/display/DisplayArea.h"
#include "editor/hotkeys/HotKeyCommands.h"
#include "editor/kits/KitLoader.h"
#include "editor/knobs/KnobPanels.h"
#include "editor/layers/LayerRow.h"
#include "editor/menus/Menus.h"
#include "editor/pads/PadGrid.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"
#include "editor/strip/PadStrip.h"
#include "forms/Memo.h"
#include "forms/Theme.h"
#include "instrument/HostAdaptation.h"
#include "shared/KestuGlobals.h"
#include "shared/ScopeGuard.h"

namespace kestu::editor {

using controls::TVstPageControl;
using controls::TVstPanel;
using instrument::TMasterEffect;
using shared::GetGlobals;

namespace {

constexpr std::chrono::milliseconds RefreshInterval(100);
constexpr char MissingDataAdvice[] =
    "Kestu cannot locate it's data directory. Try reinstalling. If that doesn't work, please contact support. ";

// Columns line up from the left in the order they are added: widths of 18, 226 and 558 put them at
// 0, 18 and 244, and they end at 802.
template <typename TPanel>
TPanel& AddColumn(forms::TControl& window, std::string_view name, int width)
{
    auto& column = window.AddAt<TPanel>(0, 0, width, TMasterEffect::MaxWindowHeight);
    column.Name = name;
    column.SetColor(platform::clWhite);
    column.SetAlign(forms::alLeft);
    return column;
}

} // namespace

// Runs while the window is still under construction. The engine can be read already, because that
// reference is the window's first member.
TRegion::TRegion(TEditorWindow& window) : Window(window), MasterEffect(window.MasterEffect()) {}

template <typename T>
std::unique_ptr<T> TEditorWindow::MakeRegion()
{
    auto region = std::make_unique<T>(*this);
    // The list only borrows the region; the returned pointer owns it.
    fRegions.push_back(region.get());
    return region;
}

// The order of the members in the class matters here. The page needs its page control, and
// fRegions must exist before the first MakeRegion appends to it. The order of those calls is also
// the order in which regions are refreshed and skinned, from the status line to the hot keys.
TEditorWindow::TEditorWindow(TMasterEffect& masterEffect)
    : fMasterEffect(masterEffect), fSidePanel(AddColumn<TVstPanel>(*this, "SidePanel", 18)),
      fBrowserPanel(AddColumn<TVstPanel>(*this, "BrowserPanel", 226)),
      fMainPageControl(AddColumn<TVstPageControl>(*this, "MainPageControl", 558)), fMainPage(SetUpMainPage()),
      fShowErrorForm(!GetGlobals().Directories.DataDirExists()), fSkin(std::make_unique<TSkin>()),
      fFloatingInfo(std::make_unique<dialogs::TFloatingInfo>(*this)), fStatusLine(MakeRegion<TStatusLine>()),
      fKitLoader(MakeRegion<TKitLoader>()), fMenus(MakeRegion<TMenus>()), fPadGrid(MakeRegion<TPadGrid>()),
      fPadStrip(MakeRegion<TPadStrip>()), fDisplayArea(MakeRegion<TDisplayArea>()), fLayerRow(MakeRegion<TLayerRow>()),
      fKnobPanels(MakeRegion<TKnobPanels>()), fBrowser(MakeRegion<TBrowser>()), fHotKeys(MakeRegion<THotKeyCommands>())
{
    SetCaption("Kestu");
    SetSize(fMasterEffect.WindowWidth(), TMasterEffect::WindowHeight());
    OnException = [this](const std::string& message) { ShowMessage(message); };
    OnClose = [this] { AboutToCloseWindow(); };
    fUpdateTimer.OnTimer = [this] { UpdateGUI(); };
    if (fShowErrorForm)
        ShowMissingDataNotice();
}

TEditorWindow::~TEditorWindow()
{
    // Closing ends the gesture under way, whose handlers need the regions.
    Close();
}

// The regions take their font from the window as they are made, so it is set first.
controls::TVstPage& TEditorWindow::SetUpMainPage()
{
    SetFont({.Name = "Tahoma", .Height = -9, .Color = platform::clBlack});
    SetColor(platform::clWhite);
    controls::TVstPage& page = fMainPageControl.NewPage("MainPage");
    page.OnMouseDown = [this](const forms::TMouseEvent&) { SetFocus(); };
    page.OnDragOver = [](const forms::TDragEvent&) { return true; };
    return page;
}

void TEditorWindow::ShowMissingDataNotice()
{
    // Runs before the notice is added, which would otherwise be hidden along with the columns.
    for (forms::TControl* column : Controls())
        column->SetVisible(false);
    auto& notice = Add<forms::TMemo>();
    notice.Name = "ErrorMessageForm";
    notice.SetAlign(forms::alClient);
    notice.SetFont(forms::Theme::Font());
    notice.SetWordWrap(true);
    notice.SetLines({"ERROR - No Data Directory ", "", MissingDataAdvice, "", "Support: " + std::string(SupportEmail)});
}

void TEditorWindow::PostCreateSetup()
{
    if (fShowErrorForm)
        return;
    GetGlobals().HostProperties.DetectedHostName =
        std::string(instrument::HostTypeToString(instrument::DetectHostFromWindowClass(Handle())));
    // Registered under `this`, the key by which AboutToCloseWindow removes it. Left in place, the
    // callback would outlive the window it points to.
    GetGlobals().Options.OnChanged.Add(this, [this] { RunHandler([this] { EventHandler_OptionsChanged(); }); });
    SetSize(fMasterEffect.WindowWidth(), TMasterEffect::WindowHeight());
    fUpdateTimer.Start(RefreshInterval);
    fHotKeys->Start();
    LoadSkin();
}

// May run more than once, by a direct call and again through OnClose, and also when
// PostCreateSetup has started nothing. Each step must therefore bear being repeated or having
// nothing to undo.
void TEditorWindow::AboutToCloseWindow()
{
    fUpdateTimer.Stop();
    GetGlobals().Options.OnChanged.Remove(this);
    fMasterEffect.MidiManager().SetMidiLearnOn(false);
    fMasterEffect.ExitTriggerLearnMode();
    fMasterEffect.SetIgnoreAutoSelect(false);
}

void TEditorWindow::UpdateGUI()
{
    // Comes before the test, so a call serves the engine's requests even while the notice shows or
    // another refresh is under way.
    fMasterEffect.PollRequests();
    if (fShowErrorForm || fManually)
        return;
    // The flag has two uses: it turns back a nested UpdateGUI, and it tells the change handlers
    // that the refresh is writing, not the user. The guard clears it on leaving, as a flag left
    // set would end all later refreshes.
    fManually = true;
    const shared::TScopeGuard done([this] { fManually = false; });

    // Taken before the test below, where the short circuit of || would skip it whenever the
    // selection had changed too.
    const bool samplesChanged = fMasterEffect.TakeSampleDisplayNeedsUpdate();
    const int selected = fMasterEffect.PadSelected();
    // fLastSelected starts at -1, so a first refresh with pad 0 selected already counts as a
    // change and fills the layer views.
    if (std::exchange(fLastSelected, selected) != selected || samplesChanged)
        UpdateLayerViews();
    for (TRegion* region : fRegions)
        region->Refresh();
    ReportSampleError();
}

void TEditorWindow::ReportSampleError()
{
    if (fMasterEffect.TakeErrorLoadingSample())
        ShowMessage("Error loading sample. (" + fMasterEffect.ErrorSampleName() + ")");
}

void TEditorWindow::UpdateLayerViews()
{
    fDisplayArea->UpdateWaveDisplay();
    fLayerRow->UpdateSampleList();
}

void TEditorWindow::EventHandler_OptionsChanged()
{
    for (TRegion* region : fRegions)
        region->OptionsChanged();
}

void TEditorWindow::LoadSkin()
{
    // When this fails, the window keeps the look it has, and no message appears.
    if (!fSkin->Load())
        return;
    const TPanels& panels = fSkin->Config().Panels;
    fSkin->Dress(fMainPage, panels.MainPanel);
    fSkin->Dress(fBrowserPanel, panels.BrowserPanel);
    fSkin->Dress(fSidePanel, panels.SidePanel);
    for (TRegion* region : fRegions)
        region->ApplySkin(*fSkin);
    RepaintGui();
    // Load can succeed and still leave an error text, so this is asked after the regions are
    // dressed, and the message appears over the finished window.
    if (const std::string error = fSkin->LoadError(); !error.empty())
        ShowMessage(error);
}

void TEditorWindow::ShowMessage(const std::string& text)
{
    dialogs::ShowInWindowMessage(*this, text);
}

} // namespace kestu::editor
