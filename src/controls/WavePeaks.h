#pragma once

#include "controls/WaveProperties.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestu::controls {

/// The lowest and the highest value of some frames; with none, `Low` is above `High`. Values that are not numbers
/// count as none.
struct TPeaks {
    float Low = HUGE_VALF;
    float High = -HUGE_VALF;

    void Add(float value)
    {
        Low = std::min(Low, value);
        High = std::max(High, value);
    }
    void Add(const TPeaks& other)
    {
        Low = std::min(Low, other.Low);
        High = std::max(High, other.High);
    }
};

/// A summary of a sample's peaks, made once for it, so that a waveform's columns cost no more as the sample grows: the
/// peaks of both channels over every run of 16 frames, of every run of 16 of those, and so on. It gives exactly the
/// peaks that a scan of the frames gives. Where memory runs short it holds nothing, and frames are scanned.
class TWavePeaks {
public:
    /// Summarises the left channel, and the right one when there are two. Cheap when it already holds this sample's.
    void Summarise(const TSampleProperties& sample);
    /// Forgets the summary, as when the sample's frames have changed.
    void Clear();

    /// Of both channels over `count` frames from `first`, each channel cut to its own length. The sample must be
    /// the one summarised, or the summary empty.
    TPeaks Peaks(const TSampleProperties& sample, int first, int count) const;

private:
    struct TSource {
        const float* Left = nullptr;
        std::size_t LeftFrames = 0;
        const float* Right = nullptr;
        std::size_t RightFrames = 0;

        bool operator==(const TSource&) const = default;
    };

    static TSource SourceOf(const TSampleProperties& sample);
    /// Level -1 is the frames themselves; `first` and `end` are multiples of the level's `run` of frames.
    void AddLevel(TPeaks& peaks, int level, std::size_t run, std::size_t first, std::size_t end) const;

    TSource fSource;
    /// Level k holds the peaks of each whole run of 16^(k + 1) frames.
    std::vector<std::vector<TPeaks>> fLevels;
};

} // namespace kestu::controls
