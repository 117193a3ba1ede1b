#pragma once

#include "editor/Region.h"
#include "editor/browser/BrowserSliders.h"
#include "editor/browser/BrowserTree.h"
#include "editor/browser/PreviewControls.h"
#include "forms/Menu.h"

namespace kestu::editor {

/// The tree of sample and kit folders, with its sliders and preview controls, and the side panel that shows it.
class TBrowser : public TRegion {
public:
    explicit TBrowser(TEditorWindow& window);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;
    void OptionsChanged() override;

    /// Fills the tree anew with the folders that the options name.
    void AddRootNodes();
    void ToggleBrowser();

    /// The tree as it stands, to be shown again by the instance's next window.
    platform::TBytes SaveTreeState() const;
    /// A state whose roots are no longer those of the options is not used.
    void LoadTreeState(platform::TByteSpan state);

    TBrowserTree& Tree() const { return fTree; }

    // BrowserMoves.cpp: the keys and the wheel. With nothing selected, each move selects the first node.

    void BrowserSelectPrevious();
    void BrowserSelectNext();
    void BrowserCollapseOrParent();
    void BrowserExpandOrPreview();
    /// Only while auditioning is switched on.
    void PreviewSelectedBrowserFile();

private:
    void SetUpTree();
    void SetUpButtons();
    void ShowBrowserState();
    void FitWindowToBrowser();
    void ShowFolderOptions();
    void Audition(const std::string& fileName);

    void BrowserMouseDown(const forms::TMouseEvent& event);
    void BrowserDblClick(const std::string& file);
    void DragSelectedFiles();
    void ScrollByWheel(bool down, bool movesSelection);

    // BrowserMenu.cpp.

    void ShowBrowserMenu();
    forms::TMenu FontSizeMenu();

    TBrowserTree& fTree;
    TBrowserSliders fSliders;
    controls::TVstLabel& fAddSampleDirButton;
    controls::TVstAnimationButton& fCollapseFoldersButton;
    controls::TVstAnimationButton& fShowBrowserButton;
    TPreviewControls fPreview;
};

} // namespace kestu::editor
