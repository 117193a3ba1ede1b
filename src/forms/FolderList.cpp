/*
 * Fills a list box with the visible entries of a folder, sub-folders before files. Because of that
 * order the single number fFolderCount tells both the painting and IsFolderSelected whether an
 * index is a folder.
 */
#include "forms/FolderList.h"

#include "forms/Theme.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"

#include <algorithm>
#include <tuple>

namespace kestu::forms {

using namespace platform;

void TFolderList::ShowFolder(std::string_view folder, std::string_view mask)
{
    std::vector<std::tuple<bool, std::string, std::string>> sorted;
    // The mask applies to files; folders pass whatever it is.
    for (const TFolderEntry& entry : ListFolder(folder))
        if (!entry.IsHidden && (entry.IsFolder || (!mask.empty() && MatchesMask(entry.Name, mask))))
            sorted.emplace_back(!entry.IsFolder, FoldCase(entry.Name), entry.Name);
    // Tuples compare from left to right: false sorts before true, which puts folders first, then
    // the case-folded name decides. The real name settles ties such as "Kick" and "kick".
    std::sort(sorted.begin(), sorted.end());

    std::vector<std::string> names;
    fFolderCount = 0;
    for (auto& [isFile, key, name] : sorted) {
        fFolderCount += isFile ? 0 : 1;
        names.push_back(std::move(name));
    }
    SetItems(std::move(names));
    // An old index would point to an unrelated entry of the new folder.
    SetItemIndex(-1);
    ScrollIntoView(0);
}

void TFolderList::SelectName(std::string_view name)
{
    SetItemIndex(static_cast<int>(std::find(Items().begin(), Items().end(), name) - Items().begin()));
}

std::string TFolderList::SelectedName() const
{
    return ItemIndex() < 0 ? "" : Items()[static_cast<std::size_t>(ItemIndex())];
}

void TFolderList::PaintItem(TCanvas& canvas, int index, const TRect& area)
{
    constexpr int IconCenter = 7;
    constexpr int TextIndent = 20;
    const bool isFolder = index < fFolderCount;
    Theme::DrawGlyph(canvas, {area.Left + IconCenter, area.Center().Y}, isFolder ? Theme::gkFolder : Theme::gkFile,
                     isFolder ? Theme::AccentDown : Theme::TextDim);
    // The text starts 20 pixels further right to leave room for the glyph.
    TListBox::PaintItem(canvas, index, {area.Left + TextIndent, area.Top, area.Right, area.Bottom});
}

} // namespace kestu::forms
