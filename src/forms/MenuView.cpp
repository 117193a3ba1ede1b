#include "forms/MenuView.h"

#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <utility>

namespace kestu::forms {

using namespace platform;

namespace {

constexpr int MenuRowHeight = 20;
constexpr int MenuSeparatorHeight = 7;
constexpr int MenuCheckWidth = 22;
constexpr int MenuArrowWidth = 20;
constexpr int MenuShortCutGap = 24;
constexpr int MenuMaxCaptionWidth = 440;
constexpr int MenuScrollArrowHeight = 16;

TMenu ShownItems(TMenu items)
{
    TMenu shown;
    for (TMenuItem& item : items)
        if (item.Visible && !(item.IsSeparator() && (shown.empty() || shown.back().IsSeparator())))
            shown.push_back(std::move(item));
    if (!shown.empty() && shown.back().IsSeparator())
        shown.pop_back();
    return shown;
}

int ShortCutWidth(const TMenuItem& item)
{
    return item.ShortCutText.empty() ? 0 : MenuShortCutGap + MeasureText(Theme::Font(), item.ShortCutText);
}

} // namespace

TMenuView::TMenuView(TMenu items, int minWidth, int maxHeight) : fItems(ShownItems(std::move(items)))
{
    int first = 0;
    for (int end = 1; end <= Count(); ++end)
        if (end == Count() || Item(end).Break)
            LayOutColumn(std::exchange(first, end), end, minWidth - 2 * Inset);
    fScrolls = fContentHeight + 2 * Inset > maxHeight;
    fHeight = std::min(fContentHeight + 2 * Inset, maxHeight);
}

void TMenuView::LayOutColumn(int first, int end, int minWidth)
{
    int width = minWidth;
    for (int index = first; index < end; ++index) {
        const int captionWidth = std::min(MeasureText(Theme::Font(), Item(index).Caption), MenuMaxCaptionWidth);
        width = std::max(width, MenuCheckWidth + captionWidth + ShortCutWidth(Item(index)) + MenuArrowWidth);
    }
    int top = 0;
    for (int index = first; index < end; ++index) {
        fRects.push_back(
            TRect::FromSize(fWidth, top, width, Item(index).IsSeparator() ? MenuSeparatorHeight : MenuRowHeight));
        top = fRects.back().Bottom;
    }
    fWidth += width + Inset;
    fContentHeight = std::max(fContentHeight, top);
}

TRect TMenuView::Viewport() const
{
    return Bounds().Inflated(0, fScrolls ? -MenuScrollArrowHeight : -Inset);
}

TRect TMenuView::ItemRect(int index) const
{
    return fRects[static_cast<std::size_t>(index)].Moved(0, Viewport().Top - fScroll);
}

int TMenuView::ItemAt(TPoint pos) const
{
    if (Viewport().Contains(pos))
        for (int index = 0; index < Count(); ++index)
            if (ItemRect(index).Inflated(Inset / 2, 0).Contains(pos))
                return index;
    return -1;
}

int TMenuView::ArrowAt(TPoint pos) const
{
    if (!fScrolls || !Bounds().Contains(pos) || Viewport().Contains(pos))
        return 0;
    return pos.Y < Viewport().Top ? -1 : 1;
}

void TMenuView::ScrollBy(int rows)
{
    fScroll = std::clamp(fScroll + rows * MenuRowHeight, 0, MaxScroll());
}

void TMenuView::Reveal(int index)
{
    const TRect& place = fRects[static_cast<std::size_t>(index)];
    fScroll = std::min(std::max(fScroll, place.Bottom - Viewport().Height()), place.Top);
}

void TMenuView::Paint(TCanvas canvas) const
{
    const TRect viewport = Viewport();
    canvas.FillRect(Bounds(), ColorToArgb(Theme::Raised));
    canvas.FrameRect(Bounds(), ColorToArgb(Theme::Border));
    if (fScrolls) {
        const auto color = [](bool canScroll) { return canScroll ? Theme::Text : Theme::Border; };
        const int offset = MenuScrollArrowHeight / 2;
        Theme::DrawGlyph(canvas, {fWidth / 2, offset}, Theme::gkUp, color(fScroll > 0));
        Theme::DrawGlyph(canvas, {fWidth / 2, fHeight - offset}, Theme::gkDown, color(fScroll < MaxScroll()));
    }
    canvas.IntersectClipBox(viewport);
    for (int index = 0; index < Count(); ++index) {
        const TRect area = ItemRect(index);
        if (index > 0 && Item(index).Break) {
            const int x = area.Left - Inset / 2;
            canvas.FillRect({x, viewport.Top, x + 1, viewport.Bottom}, ColorToArgb(Theme::Border));
        }
        if (area.Intersects(viewport))
            PaintItem(canvas, index);
    }
}

void TMenuView::PaintItem(TCanvas& canvas, int index) const
{
    const TMenuItem& item = Item(index);
    const TRect area = ItemRect(index);
    const int middle = area.Center().Y;
    if (item.IsSeparator()) {
        canvas.FillRect({area.Left + Inset, middle, area.Right - Inset, middle + 1}, ColorToArgb(Theme::Border));
        return;
    }

    const bool isLit = index == Highlighted;
    const auto color = [&](TColor usual) {
        return isLit ? Theme::TextOnAccent : item.Enabled ? usual : Theme::TextDisabled;
    };
    if (isLit)
        Theme::DrawBox(canvas, area, Theme::Accent, Theme::Accent);
    if (item.Checked)
        Theme::DrawGlyph(canvas, {area.Left + MenuCheckWidth / 2, middle}, Theme::gkCheck, color(Theme::Accent));
    if (!item.Items.empty())
        Theme::DrawGlyph(canvas, {area.Right - MenuArrowWidth / 2 + 1, middle}, Theme::gkRight, color(Theme::TextDim));

    TRect text{area.Left + MenuCheckWidth, area.Top, area.Right - MenuArrowWidth, area.Bottom};
    Theme::DrawCaption(canvas, text, item.ShortCutText, Theme::Font(color(Theme::TextDim)), taRightJustify);
    text.Right -= ShortCutWidth(item);
    Theme::DrawCaption(canvas, text, item.Caption, Theme::Font(color(Theme::Text)));
}

} // namespace kestu::forms
