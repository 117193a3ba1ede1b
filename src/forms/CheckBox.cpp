#include "forms/CheckBox.h"

#include "forms/Theme.h"

#include <algorithm>

namespace kestu::forms {

using namespace platform;

namespace {

constexpr int MarkSize = 14;
constexpr int MarkGap = 6;

void SetUpChoice(TControl& choice)
{
    choice.TabStop = true;
    choice.SetSize(200, 17);
}

TRect MarkRect(const TControl& choice)
{
    return TRect::FromSize(0, (choice.Height() - MarkSize) / 2, MarkSize, MarkSize);
}

TRect ChoiceTextRect(const TControl& choice)
{
    return {MarkSize + MarkGap, 0, choice.Width(), choice.Height()};
}

TColor MarkFill(const TControl& choice, bool checked)
{
    if (!checked)
        return Theme::Field;
    return !choice.Enabled() ? Theme::TextDisabled : choice.IsMouseOver() ? Theme::AccentHot : Theme::Accent;
}

TColor MarkBorder(const TControl& choice, bool checked)
{
    if (choice.Focused())
        return checked ? Theme::Text : Theme::Accent;
    if (checked)
        return MarkFill(choice, checked);
    return !choice.Enabled() ? Theme::Border : choice.IsMouseOver() ? Theme::TextDim : Theme::BorderHot;
}

} // namespace

TCheckBox::TCheckBox(std::string caption) : TCaptionControl(std::move(caption))
{
    SetUpChoice(*this);
    RepaintOnHover();
}

void TCheckBox::SetChecked(bool checked)
{
    if (std::exchange(fChecked, checked) != checked)
        Invalidate();
}

void TCheckBox::Paint(TCanvas& canvas)
{
    Theme::DrawBox(canvas, MarkRect(*this), MarkFill(*this, fChecked), MarkBorder(*this, fChecked));
    if (fChecked)
        Theme::DrawGlyph(canvas, MarkRect(*this).Center(), Theme::gkCheck, Theme::TextOnAccent);
    Theme::DrawCaption(canvas, ChoiceTextRect(*this), Caption(), CaptionFont());
}

void TCheckBox::Click()
{
    SetChecked(!fChecked);
    TControl::Click();
}

bool TCheckBox::KeyDown(const TKeyEvent& event)
{
    if (event.Key != vkSpace)
        return TControl::KeyDown(event);
    Click();
    return true;
}

TRadioButton::TRadioButton(std::string caption) : TCaptionControl(std::move(caption))
{
    SetUpChoice(*this);
    RepaintOnHover();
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

void TRadioButton::SetChecked(bool checked)
{
    if (std::exchange(fChecked, checked) == checked)
        return;
    Invalidate();
    if (checked)
        for (TRadioButton* option : Group())
            option->SetChecked(option == this);
}

void TRadioButton::Paint(TCanvas& canvas)
{
    const TPoint center = MarkRect(*this).Center();
    constexpr double Radius = MarkSize / 2.0 - 0.5;
    constexpr double DotRadius = 2.6;
    canvas.SetFillColor(ColorToArgb(MarkFill(*this, fChecked)));
    canvas.SetLineColor(ColorToArgb(MarkBorder(*this, fChecked)));
    canvas.Ellipse(center.X, center.Y, Radius, Radius);
    if (fChecked) {
        canvas.NoLine();
        canvas.SetFillColor(ColorToArgb(Theme::TextOnAccent));
        canvas.Ellipse(center.X, center.Y, DotRadius, DotRadius);
    }
    Theme::DrawCaption(canvas, ChoiceTextRect(*this), Caption(), CaptionFont());
}

void TRadioButton::Click()
{
    SetChecked(true);
    TControl::Click();
}

bool TRadioButton::KeyDown(const TKeyEvent& event)
{
    const bool isBack = event.Key == vkUp || event.Key == vkLeft;
    const bool isForward = event.Key == vkDown || event.Key == vkRight;
    if (!isBack && !isForward && event.Key != vkSpace)
        return TControl::KeyDown(event);

    auto group = Group();
    std::erase_if(group, [this](const TRadioButton* option) {
        return option != this && !(option->Visible() && option->Enabled());
    });
    if (isBack)
        std::reverse(group.begin(), group.end());
    const auto place = static_cast<std::size_t>(std::find(group.begin(), group.end(), this) - group.begin());
    TRadioButton* next = isBack || isForward ? group[(place + 1) % group.size()] : this;
    next->SetFocus();
    next->Click();
    return true;
}

} // namespace kestu::forms
