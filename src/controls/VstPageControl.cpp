/*
 * Keeps a list of pages and brings one of them to the front. The list and the active page are weak
 * references, so a page freed elsewhere drops out through `LivePages`, which the lookups go by.
 * `Activate` is the common end of each way to show a page.
 */
#include "controls/VstPageControl.h"

#include "platform/system/Require.h"

namespace kestu::controls {

TVstPage& TVstPageControl::NewPage(std::string name)
{
    auto& page = AddAt<TVstPage>(0, 0, Width(), Height());
    page.Name = std::move(name);
    page.SetColor(platform::clRed);
    page.SetAlign(forms::alClient);
    fPages.emplace_back(&page);
    Activate(page);
    return page;
}

void TVstPageControl::DeletePage()
{
    // The page leaves the list before it is freed, so `ShowFirstPage` cannot choose it. With no
    // active page nothing is freed, and the first page is still shown.
    if (TVstPage* page = std::exchange(fActivePage, {}).Get()) {
        std::erase_if(fPages, [&](const auto& listed) { return listed.Get() == page; });
        page->Free();
    }
    ShowFirstPage();
}

void TVstPageControl::ShowPage(std::string_view name)
{
    const std::vector<TVstPage*> pages = LivePages();
    // Searched from the back, so the page listed last wins among equal names. An unknown name
    // leaves the current page showing.
    const auto found =
        std::find_if(pages.rbegin(), pages.rend(), [&](const TVstPage* page) { return page->Name == name; });
    if (found != pages.rend())
        Activate(**found);
}

void TVstPageControl::HideAllPages()
{
    for (TVstPage* page : LivePages())
        page->SetVisible(false);
    fActivePage = {};
}

void TVstPageControl::RefreshPageList()
{
    fPages.clear();
    for (TControl* child : Controls())
        if (auto* page = dynamic_cast<TVstPage*>(child))
            fPages.emplace_back(page);
}

void TVstPageControl::Loaded()
{
    // Listing comes first, because hiding and showing both go by the list.
    RefreshPageList();
    HideAllPages();
    ShowFirstPage();
}

std::vector<TVstPage*> TVstPageControl::LivePages() const
{
    std::vector<TVstPage*> pages;
    for (const auto& page : fPages)
        if (page)
            pages.push_back(page.Get());
    return pages;
}

void TVstPageControl::Activate(TVstPage& page)
{
    page.SetVisible(true);
    page.BringToFront();
    fActivePage = &page;
}

void TVstPageControl::ShowFirstPage()
{
    if (const std::vector<TVstPage*> pages = LivePages(); !pages.empty())
        Activate(*pages.front());
}

void TVstPageControl::ShowNeighbour(int step)
{
    const std::vector<TVstPage*> pages = LivePages();
    if (pages.empty())
        return;
    const auto current = fActivePage ? std::find(pages.begin(), pages.end(), fActivePage.Get()) : pages.begin();
    // An active page that is not in the list has no neighbours to step to.
    platform::Require(current != pages.end());
    const std::ptrdiff_t count = std::ssize(pages);
    // Adding the count keeps the index from going negative: of 3 pages, a step of -1 from index 0
    // gives (0 - 1 + 3) % 3 = 2, and a step of 1 from index 2 wraps to 0. With no active page,
    // counting starts from the first.
    Activate(*pages.begin()[(current - pages.begin() + step + count) % count]);
}

} // namespace kestu::controls
