/*
 * Shows a scrolling list of strings with one selected line, chosen by mouse, arrow keys or typing.
 * User choices end in `Pick`, which selects, scrolls and fires `OnSelect`, while `SetItems` and
 * `SetItemIndex` change the selection silently. `ItemRect` and `ItemAt` convert between lines and
 * pixels, both counting from the scroll bar's position.
 */
#include "forms/ListBox.h"

#include "forms/Theme.h"
#include "platform/system/Text.h"
#include "platform/window/WindowSystem.h"

#include <algorithm>

namespace kestu::forms {

using namespace platform;

namespace {

constexpr int ListInset = 2;
constexpr int ListTextIndent = 5;
/// After this many milliseconds a typed letter starts a new name.
constexpr int TypingPause = 1000;

} // namespace

TListBox::TListBox()
{
    TabStop = true;
    SetFont(Theme::Font());
    SetSize(121, 97);
}

void TListBox::SetItems(std::vector<std::string> items)
{
    fItems = std::move(items);
    fTyped.clear();
    // The selection stays at its number, whatever text is there now, unless the new list is too
    // short.
    if (fItemIndex >= Count())
        fItemIndex = -1;
    UpdateScrollBar();
    Invalidate();
}

void TListBox::SetItemIndex(int index)
{
    fItemIndex = index >= 0 && index < Count() ? index : -1;
    if (fItemIndex >= 0)
        ScrollIntoView(fItemIndex);
    Invalidate();
}

TRect TListBox::ItemRect(int index) const
{
    // With an `ItemHeight` of 16 and the list scrolled to 3, item 5 starts at 2 + 2 * 16 = 34.
    const int top = ListInset + (index - fScrollBar.Position()) * ItemHeight;
    return {ListInset, top, fScrollBar.Visible() ? fScrollBar.Left() : Width() - ListInset, top + ItemHeight};
}

int TListBox::ItemAt(TPoint pos) const
{
    const int index = fScrollBar.Position() + (pos.Y - ListInset) / ItemHeight;
    return ClientRect().Contains(pos) && index < Count() ? index : -1;
}

void TListBox::UpdateScrollBar()
{
    fScrollBar.SetBounds(Width() - TScrollBar::Thickness - 1, 1, TScrollBar::Thickness, Height() - 2);
    // Only whole rows make a page: a height of 97 with rows of 16 gives 93 / 16 = 5.
    fScrollBar.SetRange(Count(), (Height() - 2 * ListInset) / ItemHeight);
}

void TListBox::Resized()
{
    UpdateScrollBar();
    TControl::Resized();
}

void TListBox::Paint(TCanvas& canvas)
{
    Theme::DrawBox(canvas, ClientRect(), Theme::Field, Focused() ? Theme::Accent : Theme::Border);
    canvas.IntersectClipBox(ClientRect().Inflated(-ListInset, -ListInset));
    for (int index = fScrollBar.Position(); index < Count() && ItemRect(index).Top < Height(); ++index) {
        if (index == fItemIndex)
            canvas.FillRect(ItemRect(index), ColorToArgb(Theme::Selection));
        PaintItem(canvas, index, ItemRect(index).Inflated(-ListTextIndent, 0));
    }
}

void TListBox::PaintItem(TCanvas& canvas, int index, const TRect& area)
{
    Theme::DrawCaption(canvas, area, fItems[static_cast<std::size_t>(index)], Font());
}

void TListBox::Pick(int index)
{
    if (fItems.empty())
        return;
    // Clamping covers the ends and an empty selection: from -1, Up asks for -2 and Down for 0, and
    // both pick the first line. `OnSelect` fires even when the line was already selected, and may
    // destroy the list, so callers must not touch members afterwards unchecked.
    SetItemIndex(std::clamp(index, 0, Count() - 1));
    Fire(OnSelect);
}

void TListBox::MouseDown(const TMouseEvent& event)
{
    const TWeak<TListBox> self(this);
    const int index = event.Button == mbLeft ? ItemAt(event.Pos) : -1;
    // The first press may have scrolled a line that was cut off; the double click means that line.
    if (index >= 0 && event.DoubleClick && fItemIndex >= 0 && OnActivate)
        Fire(OnActivate);
    else if (index >= 0)
        Pick(index);
    if (self)
        TControl::MouseDown(event);
}

bool TListBox::MouseWheelUp(const TMouseEvent&)
{
    return fScrollBar.ScrollBy(-TScrollBar::RowsPerNotch);
}

bool TListBox::MouseWheelDown(const TMouseEvent&)
{
    return fScrollBar.ScrollBy(TScrollBar::RowsPerNotch);
}

bool TListBox::KeyDown(const TKeyEvent& event)
{
    switch (event.Key) {
    case vkUp: Pick(fItemIndex - 1); break;
    case vkDown: Pick(fItemIndex + 1); break;
    case vkPrior: Pick(fItemIndex - fScrollBar.Page()); break;
    case vkNext: Pick(fItemIndex + fScrollBar.Page()); break;
    case vkHome: Pick(0); break;
    case vkEnd: Pick(Count() - 1); break;
    default: return TControl::KeyDown(event);
    }
    return true;
}

bool TListBox::TextInput(std::string_view text)
{
    const std::int64_t now = WindowSystem().Now();
    // The pause is measured from the previous letter, not the first, as each call stores its time.
    if (now - std::exchange(fTypedAt, now) > TypingPause)
        fTyped.clear();
    fTyped += FoldCase(text);
    // Typing "b" and then "e" in time looks for "be", from the top of the list each time. Without
    // a match the selection stays, but the letters are kept until a pause.
    const auto match = std::find_if(fItems.begin(), fItems.end(),
                                    [this](const std::string& item) { return FoldCase(item).starts_with(fTyped); });
    if (match != fItems.end())
        Pick(static_cast<int>(match - fItems.begin()));
    return true;
}

} // namespace kestu::forms
