/*
 * Converts between a position in units, from 0 to MaxPosition(), and a thumb offset in pixels,
 * from 0 to Travel(). Painting goes one way and dragging the other, and position changes pass
 * through SetPosition, which clamps them.
 */
#include "forms/ScrollBar.h"

#include "forms/Theme.h"
#include "platform/system/Numbers.h"

namespace kestu::forms {

using namespace platform;

TScrollBar::TScrollBar()
{
    RepaintOnHover();
}

void TScrollBar::SetRange(int total, int page)
{
    fTotal = total;
    fPage = std::max(page, 1);
    SetVisible(MaxPosition() > 0);
    // Clamps again under the new range: with 30 units and a page of 10, a position of 50 becomes
    // 20.
    SetPosition(fPosition);
    Invalidate();
}

void TScrollBar::SetPosition(int position)
{
    position = std::clamp(position, 0, MaxPosition());
    if (std::exchange(fPosition, position) != position && Parent())
        Parent()->Invalidate();
}

bool TScrollBar::ScrollBy(int units)
{
    SetPosition(fPosition + units);
    return MaxPosition() > 0;
}

void TScrollBar::Reveal(int unit)
{
    // With a page of 10, unit 25 is seen from positions 16 to 25: 0 becomes 16, 40 becomes 25, and
    // 20 stays.
    SetPosition(std::clamp(fPosition, unit - fPage + 1, unit));
}

int TScrollBar::ThumbLength() const
{
    constexpr int Shortest = 20;
    const int track = Along({Width(), Height()});
    // On a track of 200, 10 of 1000 units would give 2 pixels, so 20 are used.
    return std::min(track, std::max(Shortest, Round(1.0 * track * fPage / std::max(fTotal, 1))));
}

int TScrollBar::ThumbStart() const
{
    return Round(1.0 * Travel() * fPosition / std::max(MaxPosition(), 1));
}

void TScrollBar::Paint(TCanvas& canvas)
{
    const TRect thumb = IsUpright() ? TRect::FromSize(0, ThumbStart(), Width(), ThumbLength())
                                    : TRect::FromSize(ThumbStart(), 0, ThumbLength(), Height());
    const TColor color = fGrip ? Theme::Accent : IsMouseOver() ? Theme::BorderHot : Theme::Border;
    Theme::DrawBox(canvas, thumb.Inflated(-2, -2), color, color);
}

void TScrollBar::MouseDown(const TMouseEvent& event)
{
    if (event.Button != mbLeft)
        return;
    // Remembering where the thumb was gripped keeps it from jumping under the pointer.
    const int grip = Along(event.Pos) - ThumbStart();
    if (grip >= 0 && grip < ThumbLength())
        fGrip = grip;
    else
        ScrollBy(grip < 0 ? -fPage : fPage);
    Invalidate();
}

void TScrollBar::MouseMove(const TMouseEvent& event)
{
    if (fGrip && Travel() > 0)
        SetPosition(Round(1.0 * (Along(event.Pos) - *fGrip) * MaxPosition() / Travel()));
}

void TScrollBar::MouseUp(const TMouseEvent&)
{
    fGrip.reset();
    Invalidate();
}

} // namespace kestu::forms
