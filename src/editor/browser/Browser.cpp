/*
 * Runs the browser panel: it fills the folder tree from the options, turns mouse events into
 * auditioning, kit loading, menus and file drags, and shows or hides the panel. Whether the panel
 * shows is held by MasterEffect; the panel and its button only copy that flag, and the window is
 * then fitted to it. The tree's contents come either from AddRootNodes or from a state saved by an
 * earlier window, which counts only if its roots match the current ones.
 */
#include "editor/browser/Browser.h"

#include "editor/EditorWindow.h"
#include "editor/commands/EditorCommands.h"
#include "editor/kits/KitLoader.h"
#include "editor/options/OptionsForm.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"
#include "instrument/HostAdaptation.h"
#include "platform/system/Files.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using namespace controls;
using shared::GetGlobals;

// The sliders hook themselves to the tree, so fTree has to be declared, and thus made, before
// fSliders. The tree has no roots yet when this returns; AddRootNodes adds them.
TBrowser::TBrowser(TEditorWindow& window)
    : TRegion(window), fTree(window.BrowserPanel().AddAt<TBrowserTree>(8, 12, 189, 312)),
      fSliders(window.BrowserPanel(), fTree), fAddSampleDirButton(window.BrowserPanel().AddAt<TVstLabel>(
                                                  15, 17, 178, 15, "Click here to add sample folders...")),
      fCollapseFoldersButton(window.BrowserPanel().AddAt<TVstAnimationButton>(196, 17, 15, 15, "-")),
      fShowBrowserButton(window.SidePanel().AddAt<TVstAnimationButton>(3, 24, 14, 30)), fPreview(window)
{
    SetUpTree();
    SetUpButtons();
    ShowBrowserState();

    TVstPanel& panel = Window.BrowserPanel();
    panel.OnMouseDown = [&panel](const TMouseEvent&) { panel.SetFocus(); };
    // One handler serves both wheel events and takes the direction from the sign of WheelDelta.
    // With Shift held, the wheel moves the selection along with the tree.
    panel.OnMouseWheelDown = panel.OnMouseWheelUp = [this](const TMouseEvent& event) {
        ScrollByWheel(event.WheelDelta < 0, event.Shift.Shift);
        return true;
    };
}

void TBrowser::SetUpTree()
{
    fTree.Name = "et";
    fTree.SetBrowserFontSize(GetGlobals().Options.BrowserFontSize);
    // The skin is looked up at each call and not stored, so after a change of skin the tree needs
    // no new handler, only repainting.
    fTree.OnGetNodeBitmap = [this](const TETNode& node) { return Window.Skin().Image(TBrowserTree::IconNameOf(node)); };
    fTree.OnGetBackground = [this] { return Window.BrowserPanel().Background(); };
    fTree.OnMouseDown = [this](const TMouseEvent& event) { BrowserMouseDown(event); };
    fTree.OnNodeDrag = [this] { DragSelectedFiles(); };
    fTree.OnDragOver = [](const forms::TDragEvent&) { return true; };
}

void TBrowser::SetUpButtons()
{
    fAddSampleDirButton.Name = "AddSampleDirButton";
    fAddSampleDirButton.SetCursor(platform::crHandPoint);
    fAddSampleDirButton.OnClick = [this] { ShowFolderOptions(); };

    fCollapseFoldersButton.Name = "CollapseFoldersButton";
    fCollapseFoldersButton.OnMouseDown = [this](const TMouseEvent&) { fTree.CollapseAll(); };
    Window.StatusLine().Describe(fCollapseFoldersButton, "Collapse all folders");

    fShowBrowserButton.Name = "ShowBrowserButton";
    fShowBrowserButton.OnMouseDown = [this](const TMouseEvent&) { ToggleBrowser(); };
    Window.StatusLine().Describe(fShowBrowserButton, "Show/Hide Browser");
}

void TBrowser::Refresh()
{
    // A state that the host restores may show or hide the browser too.
    if (Window.BrowserPanel().Visible() != MasterEffect.BrowserIsVisible()) {
        // This brings the panel back in line with the flag, so the next Refresh finds no
        // difference and does not resize the window again. ToggleBrowser does the same at once,
        // without waiting for a Refresh.
        ShowBrowserState();
        FitWindowToBrowser();
    }
    fPreview.Refresh();
}

void TBrowser::ApplySkin(const TSkin& skin)
{
    const TSkinConfig& config = skin.Config();
    fTree.SetFontColor(SkinColorToInt(config.LcdTextColor));
    fTree.SelectedNodeColor = SkinColorToInt(config.SelectedNodeColor);
    fTree.SelectedNodeAlpha = static_cast<std::uint8_t>(config.SelectedNodeAlpha);
    // The icons come through OnGetNodeBitmap, so a repaint is what makes the new skin's images
    // appear.
    fTree.Invalidate();
    fSliders.ApplySkin(skin);
    fAddSampleDirButton.SetFontColor(SkinColorToInt(config.LcdTextColor));

    const TButtonInfo& collapse = config.Buttons.CollapseFoldersButton;
    fCollapseFoldersButton.ButtonBackground.SetBitmap(skin.Image(collapse.ButtonOff));
    fCollapseFoldersButton.ButtonOffWhileMouseOver.SetBitmap(skin.Image(collapse.ButtonOffMouseOver));
    fCollapseFoldersButton.SetFontColor(SkinColorToInt(config.BrowserLabelColor));
    skin.Dress(fShowBrowserButton, config.Buttons.ShowBrowser);
    fPreview.ApplySkin(skin);
}

void TBrowser::OptionsChanged()
{
    AddRootNodes();
}

// Clearing the tree drops the open folders and the selection, so callers must not hold on to a
// node across this call.
void TBrowser::AddRootNodes()
{
    const shared::TKestuOptions& options = GetGlobals().Options;
    fTree.Clear();
    // With no sample folder set, the label invites the user to add one, and the drum kit folders
    // are left out as well.
    fAddSampleDirButton.SetVisible(options.GetNumberOfSampleDirs() == 0);
    if (fAddSampleDirButton.Visible())
        return;
    for (const shared::TTextInfoBundle& folders : {GetGlobals().SampleDirsInUse(), GetGlobals().DrumKitDirsInUse()})
        for (const shared::TTextInfo& folder : folders)
            fTree.AddSampleDirectory(folder.Name, folder.Info);
    // A lone root is opened at once. Folders that do not exist were skipped by AddSampleDirectory,
    // so two configured folders can still leave one root.
    if (fTree.RootNodeCount() == 1)
        fTree.DoExpand(fTree.GetRootNode(0));
}

// When ShowErrorForm() answers true, the visibility stays as it was and only the window size is
// fitted again.
void TBrowser::ToggleBrowser()
{
    if (!Window.ShowErrorForm()) {
        MasterEffect.SetBrowserIsVisible(!MasterEffect.BrowserIsVisible());
        ShowBrowserState();
    }
    FitWindowToBrowser();
}

// The editor's own window takes the new size only if ResizeHostEditorWindow answers true;
// otherwise it keeps the size it had.
void TBrowser::FitWindowToBrowser()
{
    const int width = MasterEffect.WindowWidth();
    const int height = instrument::TMasterEffect::WindowHeight();
    const shared::THostProperties& host = GetGlobals().HostProperties;
    if (instrument::ResizeHostEditorWindow(width, height, host.HostName.Get(), host.HostVersion, Window.Handle(),
                                           [this](int w, int h) { return MasterEffect.Host().SizeWindow(w, h); }))
        Window.SetSize(width, height);
}

platform::TBytes TBrowser::SaveTreeState() const
{
    platform::TBytes state;
    fTree.SaveToStream(state);
    return state;
}

// Expects the tree to hold the roots of the current options already, since those are what the
// loaded state is compared with.
void TBrowser::LoadTreeState(platform::TByteSpan state)
{
    // Another instance may have changed the folders while this editor was closed.
    const std::vector<TBrowserNodeData> roots = fTree.Roots();
    if (!fTree.LoadFromStream(state) || fTree.Roots() != roots)
        AddRootNodes();
}

// Copies the flag from MasterEffect to the panel and the button. Change the flag first, then call
// this.
void TBrowser::ShowBrowserState()
{
    const bool isShown = MasterEffect.BrowserIsVisible();
    Window.BrowserPanel().SetVisible(isShown);
    fShowBrowserButton.SetIsButtonOn(isShown);
}

void TBrowser::ShowFolderOptions()
{
    ShowOptionsForm(Window, shared::opSampleFolders);
}

// Does not look at the PreviewOn option; callers do so where it matters. A double click therefore
// plays a sample even while auditioning is switched off.
void TBrowser::Audition(const std::string& fileName)
{
    MasterEffect.TriggerPreview(fileName);
    fPreview.UpdatePreviewInfo();
}

// While no sample folder is set, a press of any button opens the folder options. Otherwise a right
// press opens the menu and ends there, and a left press acts on the selected file. A double click
// on a kit or audio file is handled apart; another left press auditions the file if it is the only
// one selected and PreviewOn is set.
void TBrowser::BrowserMouseDown(const TMouseEvent& event)
{
    Window.BrowserPanel().SetFocus();
    if (GetGlobals().Options.GetNumberOfSampleDirs() == 0) {
        ShowFolderOptions();
        return;
    }
    // Loading a kit by double click sets this to ecPads afterwards.
    Window.EditContext = ecNone;
    if (event.Button == platform::mbRight)
        ShowBrowserMenu();
    // Empty when nothing or a folder is selected, which leaves a left press with nothing more to
    // do.
    const std::string file = fTree.SelectedFile();
    if (event.Button != platform::mbLeft || file.empty())
        return;

    // The double click is taken here, since the press that follows its own event would take the keys from a message.
    if (event.DoubleClick && (kitfiles::IsDrumKitFile(file) || kitfiles::IsAudioFile(file)))
        BrowserDblClick(file);
    else if (fTree.SelectedCount() == 1 && GetGlobals().Options.PreviewOn)
        Audition(file);
}

// A kit is loaded without further tests here, while a sample must exist and pass CheckSample
// before it is played.
void TBrowser::BrowserDblClick(const std::string& file)
{
    if (kitfiles::IsDrumKitFile(file)) {
        Window.KitLoader().LoadDrumKit(file);
        Window.EditContext = ecPads;
    } else if (platform::FileExists(file) && CheckSample(Window, file)) {
        Audition(file);
    }
}

// SelectedFiles drops paths for which FileExists fails, so the list can be empty despite a
// selection, and then no drag starts.
void TBrowser::DragSelectedFiles()
{
    if (const std::vector<std::string> files = fTree.SelectedFiles(); !files.empty())
        fTree.StartFileDrag(files);
}

} // namespace kestu::editor
