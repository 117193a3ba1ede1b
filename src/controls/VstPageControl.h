#pragma once

#include "controls/VstPanel.h"

namespace kestu::controls {

class TVstPage : public TVstPanel {};

/// A stack of pages. Showing one brings it to the front and leaves the others beneath it.
class TVstPageControl : public TVstPanel {
public:
    /// Null when none is.
    TVstPage* ActivePage() const { return fActivePage.Get(); }
    int PageCount() const { return static_cast<int>(LivePages().size()); }

    /// Adds and shows a transparent page that fills the control.
    TVstPage& NewPage(std::string name);
    /// Frees the active page, and shows the first.
    void DeletePage();
    /// Shows the last page of exactly this name, if there is one.
    void ShowPage(std::string_view name);
    void ShowNextPage() { ShowNeighbour(1); }
    void ShowPrevPage() { ShowNeighbour(-1); }
    void HideAllPages();
    /// Lists the children that are pages, in their order.
    void RefreshPageList();
    /// For after pages were added as plain children: lists them and shows only the first.
    void Loaded();

private:
    std::vector<TVstPage*> LivePages() const;
    void Activate(TVstPage& page);
    void ShowFirstPage();
    void ShowNeighbour(int step);

    std::vector<forms::TWeak<TVstPage>> fPages;
    forms::TWeak<TVstPage> fActivePage;
};

} // namespace kestu::controls
