/*
 * Shows the selected item in a box and lets the user change it from a popup menu or with the arrow
 * keys. Both ways end in Pick, which rejects bad or unchanged indexes, stores the rest through
 * SetItemIndex and fires OnChange. Code that calls SetItemIndex itself skips the event.
 */
#include "forms/ComboBox.h"

#include "forms/Form.h"
#include "forms/Theme.h"

namespace kestu::forms {

using namespace platform;

TComboBox::TComboBox(std::vector<std::string> items) : fItems(std::move(items))
{
    TabStop = true;
    SetFont(Theme::Font());
    SetSize(145, 21);
    RepaintOnHover();
}

void TComboBox::SetItemIndex(int index)
{
    // An index out of range clears the selection: with three items, both 3 and -5 become -1.
    fItemIndex = index >= 0 && index < static_cast<int>(fItems.size()) ? index : -1;
    Invalidate();
}

std::string TComboBox::Text() const
{
    return fItemIndex < 0 ? "" : fItems[static_cast<std::size_t>(fItemIndex)];
}

void TComboBox::Paint(TCanvas& canvas)
{
    constexpr int Indent = 6;
    constexpr int ArrowWidth = 20;
    const TColor fill = !Enabled() ? Theme::Face : IsMouseOver() ? Theme::ButtonHot : Theme::Button;
    Theme::DrawBox(canvas, ClientRect(), fill, Focused() ? Theme::Accent : Theme::Border);
    Theme::DrawCaption(canvas, {Indent, 0, Width() - ArrowWidth, Height()}, Text(),
                       Enabled() ? Font() : Theme::Font(Theme::TextDisabled));
    Theme::DrawGlyph(canvas, {Width() - ArrowWidth / 2 - 1, Height() / 2}, Theme::gkDown, Theme::TextDim);
}

void TComboBox::MouseDown(const TMouseEvent& event)
{
    if (event.Button == mbLeft)
        DropDown();
    TControl::MouseDown(event);
}

bool TComboBox::KeyDown(const TKeyEvent& event)
{
    // Alt+Down must be tested here, before the branch for a plain Down would take it as a step.
    if (event.Key == vkSpace || event.Key == vkF4 || (event.Key == vkDown && event.Shift.Alt))
        DropDown();
    else if (event.Key == vkUp || event.Key == vkDown)
        Pick(fItemIndex + (event.Key == vkUp ? -1 : 1));
    else
        return TControl::KeyDown(event);
    return true;
}

void TComboBox::DropDown()
{
    TMenu menu;
    for (const std::string& item : fItems) {
        const int index = static_cast<int>(menu.size());
        // The callback holds the control weakly, so a pick after the control has gone does
        // nothing.
        const auto pick = [self = TWeak<TComboBox>(this), index] {
            if (self)
                self->Pick(index);
        };
        menu.push_back({.Caption = item, .OnClick = pick, .Checked = index == fItemIndex});
    }
    Form()->PopupMenu(std::move(menu), {},
                      {.Below = ClientRect().Moved(ClientToScreen({})), .Highlighted = fItemIndex});
}

void TComboBox::Pick(int index)
{
    // Arrow steps past either end are dropped here without wrapping. With nothing selected, Up
    // asks for -2 and is ignored, while Down asks for 0.
    if (index == fItemIndex || index < 0 || index >= static_cast<int>(fItems.size()))
        return;
    SetItemIndex(index);
    Fire(OnChange);
}

} // namespace kestu::forms
