/*
 * Builds levels of lowest and highest values over a sample's frames and answers range queries from
 * them. `Summarise` fills the levels, each 16 times coarser than the one before, and remembers
 * which buffers they came from. `Peaks` uses them only while the sample it is given has those same
 * buffers, and otherwise scans the frames. Both channels are merged into one pair of values
 * throughout.
 */
#include "controls/WavePeaks.h"

#include <new>

namespace kestu::controls {
namespace {

constexpr std::size_t Fan = 16;

void AddFrames(TPeaks& peaks, std::span<const float> values, std::size_t first, std::size_t end)
{
    end = std::min(end, values.size());
    for (std::size_t i = first; i < end; ++i)
        peaks.Add(values[i]);
}

std::size_t RoundDown(std::size_t frame, std::size_t run)
{
    return frame / run * run;
}

std::size_t RoundUp(std::size_t frame, std::size_t run)
{
    return RoundDown(frame + run - 1, run);
}

} // namespace

TWavePeaks::TSource TWavePeaks::SourceOf(const TSampleProperties& sample)
{
    TSource source{sample.Left.data(), sample.Left.size()};
    if (sample.ChannelCount > 1)
        source = {sample.Left.data(), sample.Left.size(), sample.Right.data(), sample.Right.size()};
    return source;
}

void TWavePeaks::Summarise(const TSampleProperties& sample)
{
    const TSource source = SourceOf(sample);
    // Compares the buffers' addresses and lengths, not their values: frames rewritten in place go
    // unnoticed until `Clear` is called.
    if (source == fSource && !fLevels.empty())
        return;
    Clear();
    const std::span<const float> left{source.Left, source.LeftFrames};
    const std::span<const float> right{source.Right, source.RightFrames};
    try {
        // The division drops a last run that is not whole. 1000 frames give 62 runs, then 3, and
        // the remaining 8 frames are read directly by `Peaks`.
        std::vector<TPeaks> runs(std::max(left.size(), right.size()) / Fan);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            AddFrames(runs[i], left, i * Fan, (i + 1) * Fan);
            AddFrames(runs[i], right, i * Fan, (i + 1) * Fan);
        }
        while (!runs.empty()) {
            std::vector<TPeaks> wider(runs.size() / Fan);
            for (std::size_t i = 0; i < wider.size(); ++i)
                for (std::size_t j = i * Fan; j < (i + 1) * Fan; ++j)
                    wider[i].Add(runs[j]);
            fLevels.push_back(std::move(runs));
            runs = std::move(wider);
        }
        fSource = source;
    } catch (const std::bad_alloc&) {
        // Drops the levels that were already finished, so that `Peaks` never meets a partial
        // summary.
        Clear();
    }
}

void TWavePeaks::Clear()
{
    fLevels.clear();
    fSource = {};
}

void TWavePeaks::AddLevel(TPeaks& peaks, int level, std::size_t run, std::size_t first, std::size_t end) const
{
    if (level < 0) {
        AddFrames(peaks, {fSource.Left, fSource.LeftFrames}, first, end);
        AddFrames(peaks, {fSource.Right, fSource.RightFrames}, first, end);
        return;
    }
    const std::vector<TPeaks>& runs = fLevels[static_cast<std::size_t>(level)];
    for (std::size_t i = first / run; i < end / run; ++i)
        peaks.Add(runs[i]);
}

TPeaks TWavePeaks::Peaks(const TSampleProperties& sample, int first, int count) const
{
    TPeaks peaks;
    if (first < 0 || count <= 0)
        return peaks;
    std::size_t low = static_cast<std::size_t>(first);
    std::size_t high = low + static_cast<std::size_t>(count);
    const TSource source = SourceOf(sample);
    if (fLevels.empty() || !(source == fSource)) {
        AddFrames(peaks, {source.Left, source.LeftFrames}, low, high);
        AddFrames(peaks, {source.Right, source.RightFrames}, low, high);
        return peaks;
    }
    // Only whole runs are stored, so a `high` beyond the longer channel would lead `AddLevel` past
    // the end of a level.
    high = std::min(high, std::max(source.LeftFrames, source.RightFrames));
    // Frames at the ends, then ever wider runs inwards, while a whole run of the next level lies between.
    int level = -1;
    std::size_t run = 1;
    // Frames 5 to 40 of 1000, the end excluded: 5 to 16 and 32 to 40 are read as frames, then 16
    // to 32 as one run of level 0. Level 1 has no whole run of 256 in between, so the loop ends
    // there.
    while (low < high) {
        const std::size_t wider = run * Fan;
        const bool hasWider =
            level + 1 < static_cast<int>(fLevels.size()) && RoundUp(low, wider) < RoundDown(high, wider);
        if (!hasWider) {
            AddLevel(peaks, level, run, low, high);
            break;
        }
        AddLevel(peaks, level, run, low, RoundUp(low, wider));
        AddLevel(peaks, level, run, RoundDown(high, wider), high);
        low = RoundUp(low, wider);
        high = RoundDown(high, wider);
        run = wider;
        ++level;
    }
    return peaks;
}

} // namespace kestu::controls
