/*
 * Keeps one sheet per page in the same client area and shows the one that fActive names, which is
 * -1 until the first page is added. The tabs are no controls of their own: Paint draws them and
 * MouseDown finds them, both by TabRect, so picture and hit area agree. Mouse and keys change the
 * page through SetActivePageIndex.
 */
#include "forms/PageControl.h"

#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"

namespace kestu::forms {

using namespace platform;

TPageControl::TPageControl()
{
    TabStop = true;
    SetFont(Theme::Font());
    // Leaves room for the tab row and for the frame of one pixel that Paint draws.
    SetPadding({.Left = 1, .Top = TabHeight + 1, .Right = 1, .Bottom = 1});
}

TControl& TPageControl::AddPage(std::string caption)
{
    auto& sheet = Add<TControl>();
    sheet.SetAlign(alClient);
    fPages.push_back({std::move(caption), &sheet});
    // Turns -1 into 0 for the first page. For later ones the index stays, but the call is still
    // needed to hide the new sheet.
    SetActivePageIndex(std::max(fActive, 0));
    return sheet;
}

void TPageControl::SetActivePageIndex(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    fActive = index;
    for (const TPage& page : fPages)
        page.Sheet->SetVisible(&page == &fPages[static_cast<std::size_t>(index)]);
    Invalidate();
}

TRect TPageControl::TabRect(int index) const
{
    constexpr int Indent = 12;
    TRect tab{0, 0, 0, TabHeight};
    // Each tab begins where the one before ends: captions 30 and 40 wide give 0 to 54 and 54 to
    // 118.
    for (int other = 0; other <= index; ++other)
        tab = TRect::FromSize(tab.Right, 0, MeasureText(Font(), PageCaption(other)) + 2 * Indent, TabHeight);
    return tab;
}

void TPageControl::Paint(TCanvas& canvas)
{
    constexpr int MarkHeight = 2;
    const TRect sheet{0, TabHeight, Width(), Height()};
    canvas.FillRect(sheet, ColorToArgb(Theme::Raised));
    canvas.FrameRect(sheet, ColorToArgb(Theme::Border));
    for (int index = 0; index < PageCount(); ++index) {
        const TRect tab = TabRect(index);
        TFont font = Font();
        if (index == fActive) {
            // One pixel lower than the tab, to cover the frame's top line and join tab and page.
            canvas.FillRect({tab.Left, tab.Top, tab.Right, tab.Bottom + 1}, ColorToArgb(Theme::Border));
            canvas.FillRect({tab.Left + 1, tab.Top, tab.Right - 1, tab.Bottom + 1}, ColorToArgb(Theme::Raised));
            canvas.FillRect({tab.Left, tab.Top, tab.Right, MarkHeight}, ColorToArgb(Theme::Accent));
            font.Color = Focused() ? Theme::Accent : font.Color;
        } else {
            font.Color = Theme::TextDim;
        }
        Theme::DrawCaption(canvas, tab.Moved(0, 1), PageCaption(index), font, taCenter);
    }
}

void TPageControl::MouseDown(const TMouseEvent& event)
{
    for (int index = 0; index < PageCount(); ++index)
        if (event.Button == mbLeft && TabRect(index).Contains(event.Pos))
            SetActivePageIndex(index);
    TControl::MouseDown(event);
}

bool TPageControl::KeyDown(const TKeyEvent& event)
{
    const bool isCycle = event.Key == vkTab && event.Shift.Ctrl;
    const bool isArrow = Focused() && (event.Key == vkLeft || event.Key == vkRight);
    if (fPages.empty() || !(isCycle || isArrow))
        return TControl::KeyDown(event);
    const bool isBack = isCycle ? event.Shift.Shift : event.Key == vkLeft;
    // Going back adds PageCount() - 1, which keeps the remainder from being negative: of three
    // pages, 0 leads to 2.
    SetActivePageIndex((fActive + (isBack ? PageCount() - 1 : 1)) % PageCount());
    SetFocus();
    return true;
}

} // namespace kestu::forms
