/*
 * Cuts a loop at the places where its level rises most sharply. LevelRises turns the samples into
 * one curve for the whole loop, and StrongestRise searches a window of that curve around each grid
 * point. AutoSlice_BeatFinder replaces the previous result and works out the lengths last, since
 * each depends on the position of the next slice.
 */
#include "audio/BeatAnalyser.h"

#include "platform/system/Numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kestu::audio {
namespace {

constexpr float SlicerEnvelopeRate = 0.0007f;

/// Per frame, how far a fast envelope of the level stands above a slow one that follows it.
std::vector<float> LevelRises(std::span<const float> sampleData)
{
    std::vector<float> rises;
    rises.reserve(sampleData.size());
    float fast = 0;
    float slow = 0;
    for (const float value : sampleData) {
        const float level = std::abs(value);
        // Jumps to a louder level at once but falls by 0.07 % a frame, to about half after 1000
        // frames.
        fast = level > fast ? level : fast * (1 - SlicerEnvelopeRate);
        // Uses the new `fast`: a first sample of 1 gives 0.0007 here and a rise of 0.9993.
        slow += SlicerEnvelopeRate * (fast - slow);
        rises.push_back(fast - slow);
    }
    return rises;
}

/// Where the highest rise begins, among those that also end within the frames `first` to `last`.
std::optional<int> StrongestRise(std::span<const float> rises, int first, int last)
{
    std::optional<int> bestStart;
    float bestHeight = 0;
    int start = 0;
    float height = 0;
    for (int frame = first; frame <= last; ++frame) {
        const float rise = rises[static_cast<std::size_t>(frame)];
        if (rise > 0) {
            if (height == 0)
                start = frame;
            height = std::max(height, rise);
        } else if (rise < 0) {
            // A rise counts only once the curve has gone below 0, so one still under way at `last`
            // is ignored. Of equal heights the earlier wins.
            if (height > bestHeight) {
                bestHeight = height;
                bestStart = start;
            }
            height = 0;
        }
    }
    return bestStart;
}

} // namespace

void TBeatAnalyser::AutoSlice_BeatFinder(std::span<const float> sampleData)
{
    const int frames = static_cast<int>(sampleData.size());
    // At least one slice, which also keeps the divisions below from dividing by 0.
    const int slices = std::max(fBars * fRequiredSlices, 1);
    const int window = frames / slices;
    const std::vector<float> rises = LevelRises(sampleData);

    fSliceData = {slices, {0}, {}};
    auto& positions = fSliceData.SlicePositions;
    for (int step = 1; step < slices; ++step) {
        const int gridPoint =
            std::min(platform::Round(static_cast<double>(step) * frames / slices), std::max(frames - 1, 0));
        // With 64000 frames and 16 slices, step 1 has its grid point at 4000 and searches 2000 to
        // 6000. For an empty loop `last` is -1, so nothing is read.
        const int first = std::max(gridPoint - window / 2, 0);
        const int last = std::min(first + window, frames - 1);
        positions.push_back(StrongestRise(rises, first, last).value_or(gridPoint));
    }
    // The last slice runs to the end of the loop, so the lengths add up to `frames`.
    for (std::size_t i = 0; i < positions.size(); ++i)
        fSliceData.SliceLengths.push_back((i + 1 < positions.size() ? positions[i + 1] : frames) - positions[i]);
}

} // namespace kestu::audio
