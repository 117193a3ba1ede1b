#pragma once

#include <span>
#include <vector>

namespace kestu::audio {

struct TSliceData {
    int NumberOfSlices = 0;
    /// The first frame of each slice, ascending.
    std::vector<int> SlicePositions;
    /// The frames of each slice; 0 happens in a loop with hardly more frames than slices.
    std::vector<int> SliceLengths;
};

/// Cuts a drum loop into slices: one per step of an even grid, each moved to the strongest rise
/// in level near its grid point.
class TBeatAnalyser {
public:
    /// Slices one channel of a loop into Bars x RequiredSlices slices, which together cover it.
    void AutoSlice_BeatFinder(std::span<const float> sampleData);
    const TSliceData& SliceData() const { return fSliceData; }

    int RequiredSlices() const { return fRequiredSlices; }
    void SetRequiredSlices(int value) { fRequiredSlices = value; }
    int Bars() const { return fBars; }
    void SetBars(int value) { fBars = value; }

private:
    int fRequiredSlices = 16;
    int fBars = 1;
    TSliceData fSliceData;
};

} // namespace kestu::audio
