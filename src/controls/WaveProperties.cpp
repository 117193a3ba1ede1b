/*
 * Reads sample values within the bounds of their channel and reports moved markers.
 */
#include "controls/WaveProperties.h"

#include "forms/Lifetime.h"

namespace kestu::controls {

float TSampleProperties::GetSampleValue(int channel, int sampleFrame) const
{
    const std::span<const float> values = channel == 0 ? Left : Right;
    return sampleFrame >= 0 && sampleFrame < std::ssize(values) ? values[static_cast<std::size_t>(sampleFrame)] : 0;
}

void TSampleProperties::MoveMarker(int& marker, int frame)
{
    // The marker already holds its new value when `OnChanged` fires; setting the same frame again
    // fires nothing.
    if (std::exchange(marker, frame) != frame)
        forms::Fire(OnChanged);
}

} // namespace kestu::controls
