/*
 * Paints a knob from the position its base class holds, as one frame of an image strip or, without
 * a strip, as a filled circle with a pointer. The optional border goes on last, over either of
 * them.
 */
#include "controls/VstKnob.h"

#include "platform/system/Numbers.h"
#include "platform/system/Require.h"

#include <cmath>
#include <numbers>

namespace kestu::controls {

using namespace platform;

void TVstKnob::SetNumberOfGlyphs(int count)
{
    // `DrawFrame` divides by this count.
    Require(count > 0);
    Change(fNumberOfGlyphs, count);
}

void TVstKnob::DrawControl()
{
    if (fImageStrip)
        DrawFrame(*fImageStrip);
    else
        DrawDial();
    if (fShowBorder)
        BufferInterface().FrameRect(ClientRect(), ColorToArgb(fColorBorder));
}

void TVstKnob::DrawFrame(const TBitmap& strip)
{
    // Scaling by one less than the count makes position 1 select the last frame. With 31 frames in
    // a strip 3100 wide, position 0.5 gives frame 15, cut from x = 1500 and scaled to the control.
    const int frame = Round(static_cast<double>(Pos()) * (fNumberOfGlyphs - 1));
    const int frameWidth = strip.Width() / fNumberOfGlyphs;
    Buffer().TransformImage(strip, TRect::FromSize(frame * frameWidth, 0, frameWidth, strip.Height()), ClientRect());
}

void TVstKnob::DrawDial()
{
    constexpr double Margin = 10;
    constexpr double SmallestReadableRadius = 7.5;
    const double centerX = Width() / 2.0;
    const double centerY = Height() / 2.0;
    // Follows the width alone: 60 gives a radius of 20, and widths below 35 stay at 7.5.
    const double radius = std::max(centerX - Margin, SmallestReadableRadius);
    const double angle = (AngleStart() + Pos() * (AngleEnd() - AngleStart())) * std::numbers::pi / 180;

    TAgg2D& renderer = BufferInterface();
    renderer.SetLineWidth(fLineWidth);
    renderer.SetLineColor(ColorToArgb(fLineColor));
    renderer.SetFillColor(ColorToArgb(Color()));
    renderer.Ellipse(centerX, centerY, radius, radius);
    // Angle 0 points straight down and growing angles turn clockwise, since y grows downwards: 90
    // degrees points left and 180 up.
    renderer.Line(centerX, centerY, centerX - radius * std::sin(angle), centerY + radius * std::cos(angle));
}

} // namespace kestu::controls
