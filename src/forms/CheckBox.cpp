/*
 * Draws on/off marks with captions and turns clicks and keys into changes of the checked state.
 * The shared base places the mark and the caption and picks the colours, while the subclasses draw
 * the mark and decide what Click does. Changes go through SetChecked, whose CheckedChanged hook
 * lets an option button clear its siblings.
 */
#include "forms/CheckBox.h"

#include "forms/Theme.h"

#include <algorithm>

namespace kestu::forms {

using namespace platform;

namespace {
constexpr int MarkSize = 14;
constexpr int MarkGap = 6;
} // namespace

TChoiceControl::TChoiceControl(std::string caption) : TCaptionControl(std::move(caption))
{
    TabStop = true;
    SetSize(200, 17);
    RepaintOnHover();
}

void TChoiceControl::SetChecked(bool checked)
{
    // The value is stored before the hook runs, and setting the same value again does nothing;
    // TRadioButton::CheckedChanged relies on both.
    if (std::exchange(fChecked, checked) == checked)
        return;
    Invalidate();
    CheckedChanged();
}

void TChoiceControl::Paint(TCanvas& canvas)
{
    const TColor lit = !Enabled() ? Theme::TextDisabled : IsMouseOver() ? Theme::AccentHot : Theme::Accent;
    const TColor fill = fChecked ? lit : Theme::Field;
    TColor border = fChecked ? lit : !Enabled() ? Theme::Border : IsMouseOver() ? Theme::TextDim : Theme::BorderHot;
    if (Focused())
        border = fChecked ? Theme::Text : Theme::Accent;
    // At height 17 the mark starts at (17 - 14) / 2 = 1, and the caption begins at 14 + 6 = 20.
    PaintMark(canvas, TRect::FromSize(0, (Height() - MarkSize) / 2, MarkSize, MarkSize), fill, border);
    Theme::DrawCaption(canvas, {MarkSize + MarkGap, 0, Width(), Height()}, Caption(), CaptionFont());
}

bool TChoiceControl::KeyDown(const TKeyEvent& event)
{
    if (event.Key != vkSpace)
        return TControl::KeyDown(event);
    Click();
    return true;
}

void TCheckBox::PaintMark(TCanvas& canvas, const TRect& area, TColor fill, TColor border)
{
    Theme::DrawBox(canvas, area, fill, border);
    if (Checked())
        Theme::DrawGlyph(canvas, area.Center(), Theme::gkCheck, Theme::TextOnAccent);
}

void TCheckBox::Click()
{
    SetChecked(!Checked());
    TControl::Click();
}

std::vector<TRadioButton*> TRadioButton::Group()
{
    if (!Parent())
        return {this};
    std::vector<TRadioButton*> group;
    for (TControl* sibling : Parent()->Controls())
        if (auto* option = dynamic_cast<TRadioButton*>(sibling))
            group.push_back(option);
    return group;
}

void TRadioButton::CheckedChanged()
{
    // The call on this button returns at once, as it is already checked. Siblings that go off come
    // back here unchecked and stop, so the recursion ends.
    if (Checked())
        for (TRadioButton* option : Group())
            option->SetChecked(option == this);
}

void TRadioButton::PaintMark(TCanvas& canvas, const TRect& area, TColor fill, TColor border)
{
    const TPoint center = area.Center();
    constexpr double Radius = MarkSize / 2.0 - 0.5;
    constexpr double DotRadius = 2.6;
    canvas.SetFillColor(ColorToArgb(fill));
    canvas.SetLineColor(ColorToArgb(border));
    canvas.Ellipse(center.X, center.Y, Radius, Radius);
    if (Checked()) {
        canvas.NoLine();
        canvas.SetFillColor(ColorToArgb(Theme::TextOnAccent));
        canvas.Ellipse(center.X, center.Y, DotRadius, DotRadius);
    }
}

void TRadioButton::Click()
{
    // A click never unchecks an option, but OnClick fires even if it was already checked.
    SetChecked(true);
    TControl::Click();
}

bool TRadioButton::KeyDown(const TKeyEvent& event)
{
    const bool isBack = event.Key == vkUp || event.Key == vkLeft;
    const bool isForward = event.Key == vkDown || event.Key == vkRight;
    if (!isBack && !isForward)
        return TChoiceControl::KeyDown(event);

    auto group = Group();
    // This button stays in the list even when hidden or disabled, so the list is never empty and
    // the search below finds it.
    std::erase_if(group, [this](const TRadioButton* option) {
        return option != this && !(option->Visible() && option->Enabled());
    });
    if (isBack)
        std::reverse(group.begin(), group.end());
    const auto place = static_cast<std::size_t>(std::find(group.begin(), group.end(), this) - group.begin());
    // The remainder wraps round: from place 2 of three, 3 % 3 gives 0. A lone button picks itself.
    TRadioButton* next = group[(place + 1) % group.size()];
    next->SetFocus();
    next->Click();
    return true;
}

} // namespace kestu::forms
