/*
 * Shows a percentage as an accent box that is clipped at the position reached.
 */
#include "forms/ProgressBar.h"

#include "forms/Theme.h"

namespace kestu::forms {

namespace {
constexpr int FullProgress = 100;
}

void TProgressBar::SetPosition(int position)
{
    position = std::clamp(position, 0, FullProgress);
    if (std::exchange(fPosition, position) != position)
        Invalidate();
}

void TProgressBar::Paint(TCanvas& canvas)
{
    Theme::DrawBox(canvas, ClientRect(), Theme::Field, Theme::Border);
    const TRect track = ClientRect().Inflated(-2, -2);
    // Multiplied before dividing, as 25 / 100 would be 0 in integers: a track of 200 at 25 shows
    // 50 pixels.
    canvas.IntersectClipBox({0, 0, track.Left + track.Width() * fPosition / FullProgress, Height()});
    Theme::DrawBox(canvas, track, Theme::Accent, Theme::Accent);
}

} // namespace kestu::forms
