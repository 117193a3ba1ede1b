/*
 * Keeps the pressed look in step with the mouse and brings keyboard use down to a plain click.
 * Each mouse override runs ShowPressed first, which sets the flag that Paint reads, and then the
 * base class. KeyDown and DialogKey call Click directly, which fires OnClick and then may end the
 * form.
 */
#include "forms/Button.h"

#include "forms/Form.h"
#include "forms/Theme.h"

namespace kestu::forms {

using namespace platform;

TButton::TButton(std::string caption, TModalResult modalResult)
    : TCaptionControl(std::move(caption)), ModalResult(modalResult)
{
    TabStop = true;
    SetSize(75, 25);
    RepaintOnHover();
}

void TButton::Click()
{
    // The flag is cleared before OnClick fires, so a repaint during the handler shows the button
    // up.
    if (std::exchange(fIsPressed, false))
        Invalidate();
    // The handler may destroy the button, so members are touched afterwards only if this still
    // holds. ModalResult is read late too, so the handler can change it.
    const TWeak<TButton> self(this);
    TControl::Click();
    if (self && ModalResult != mrNone && Form())
        Form()->EndModal(ModalResult);
}

void TButton::Paint(TCanvas& canvas)
{
    const bool isAccented = Default && Enabled();
    TFont font = CaptionFont();
    if (isAccented) {
        const TColor fill = fIsPressed ? Theme::AccentDown : IsMouseOver() ? Theme::AccentHot : Theme::Accent;
        Theme::DrawBox(canvas, ClientRect(), fill, fill);
        if (Focused())
            Theme::DrawBox(canvas, ClientRect().Inflated(-2, -2), fill, Theme::Selection);
        font.Color = Theme::TextOnAccent;
    } else {
        const TColor fill = fIsPressed ? Theme::ButtonDown : IsMouseOver() ? Theme::ButtonHot : Theme::Button;
        Theme::DrawBox(canvas, ClientRect(), Enabled() ? fill : Theme::Face, Focused() ? Theme::Accent : Theme::Border);
    }
    Theme::DrawCaption(canvas, ClientRect().Inflated(-4, 0), Caption(), font, taCenter);
}

void TButton::ShowPressed(const TMouseEvent& event)
{
    // Sliding off the button during a press makes this false, and sliding back makes it true
    // again.
    const bool isPressed = MouseCapture() && event.Shift.Left && ClientRect().Contains(event.Pos);
    if (std::exchange(fIsPressed, isPressed) != isPressed)
        Invalidate();
}

void TButton::MouseDown(const TMouseEvent& event)
{
    ShowPressed(event);
    TControl::MouseDown(event);
}

void TButton::MouseMove(const TMouseEvent& event)
{
    ShowPressed(event);
    TControl::MouseMove(event);
}

void TButton::MouseUp(const TMouseEvent& event)
{
    ShowPressed(event);
    TControl::MouseUp(event);
}

bool TButton::KeyDown(const TKeyEvent& event)
{
    if (event.Key != vkSpace && event.Key != vkReturn)
        return TControl::KeyDown(event);
    Click();
    return true;
}

bool TButton::DialogKey(const TKeyEvent& event)
{
    if (!(Default && event.Key == vkReturn) && !(Cancel && event.Key == vkEscape))
        return false;
    Click();
    return true;
}

} // namespace kestu::forms
