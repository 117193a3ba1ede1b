#pragma once

#include "forms/Menu.h"

namespace kestu::forms {

/// The layout and the picture of one level of a menu, in its own coordinates.
class TMenuView {
public:
    /// Keeps the items that show. It scrolls when they take more than `maxHeight`.
    TMenuView(TMenu items, int minWidth, int maxHeight);

    const TMenu& Items() const { return fItems; }
    const TMenuItem& Item(int index) const { return fItems[static_cast<std::size_t>(index)]; }
    int Count() const { return static_cast<int>(fItems.size()); }
    bool IsSelectable(int index) const { return index >= 0 && Item(index).Enabled && !Item(index).IsSeparator(); }
    TRect Bounds() const { return {0, 0, fWidth, fHeight}; }
    /// Where the item lies now, which may be out of sight.
    TRect ItemRect(int index) const;
    /// -1 where none is seen.
    int ItemAt(TPoint pos) const;

    /// -1 or 1 over the upper or the lower scroll arrow, else 0.
    int ArrowAt(TPoint pos) const;
    void ScrollBy(int rows);
    void Reveal(int index);

    void Paint(TCanvas canvas) const;

    int Highlighted = -1;

    /// From the edge of a level to its first item.
    static constexpr int Inset = 4;

private:
    void LayOutColumn(int first, int end, int minWidth);
    TRect Viewport() const;
    int MaxScroll() const { return std::max(0, fContentHeight - Viewport().Height()); }
    void PaintItem(TCanvas& canvas, int index) const;

    TMenu fItems;
    std::vector<TRect> fRects;
    int fWidth = Inset;
    int fHeight = 0;
    int fContentHeight = 0;
    int fScroll = 0;
    bool fScrolls = false;
};

} // namespace kestu::forms
