/*
 * Draws the slider as a rounded outline with a handle inside, whose length is a set share of the
 * track.
 */
#include "controls/VstVectorSlider.h"

#include "platform/system/Require.h"

namespace kestu::controls {

void TVstVectorSlider::SetIndexScale(float scale)
{
    platform::Require(scale >= 0 && scale <= 1);
    Change(fIndexScale, scale);
}

void TVstVectorSlider::DrawControl()
{
    constexpr double CornerRadius = 2;
    DrawOutline(CornerRadius);

    const double start = 2 * OutlineWidth() + InnerSpace();
    const double right = Width() - 1 - start;
    const double bottom = Height() - 1 - start;
    const bool isVertical = SliderMode() == smVertical;
    const double track = (isVertical ? bottom : right) - start;
    const double length = track * fIndexScale;
    const double pos = ClampToUnit(Pos());
    // A vertical slider counts from the bottom, hence `1 - pos`. On a track of 100 with a scale of
    // 0.25 the handle is 25 long: position 1 puts it at `start`, position 0 at `start + 75`.
    const double from = start + (isVertical ? 1 - pos : pos) * (track - length);
    if (isVertical)
        BufferInterface().RoundedRect(start, from, right, from + length, CornerRadius);
    else
        BufferInterface().RoundedRect(from, start, from + length, bottom, CornerRadius);
}

} // namespace kestu::controls
