/*
 * Feeds synthetic loops to the beat slicer and checks the cuts it returns. Hits that stray from an
 * even grid must pull their cuts along, and a loop without a usable hit must keep the grid. Sliced
 * uses a new analyser for each loop, so no state passes from one case to the next.
 */
#include "audio/BeatAnalyser.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numeric>

namespace kestu::audio {
namespace {

using namespace testing;

TSliceData Sliced(const std::vector<float>& loop, int bars = 1)
{
    TBeatAnalyser analyser;
    analyser.SetBars(bars);
    analyser.AutoSlice_BeatFinder(loop);
    return analyser.SliceData();
}

// The burst peaks on its first frame, where exp and cos are both 1, so start is the cut to expect.
// At() throws if the 1000 frames would leave the loop.
void AddHit(std::vector<float>& loop, int start, float level)
{
    for (int i = 0; i < 1000; ++i)
        loop.at(static_cast<std::size_t>(start + i)) +=
            level * static_cast<float>(std::exp(-i / 150.0) * std::cos(i / 5.0));
}

TEST(LoopSlicing, CutsAtHitsThatLieOffTheGrid)
{
    constexpr int Step = 8000;
    const int offsets[] = {0, 700, -900, 0, 1500, -2500, 33, -1, 1200, -1800, 400, 0, -300, 900, -3000, 250};
    std::vector<float> loop(16 * Step);
    std::vector<int> hits;
    for (const int offset : offsets) {
        hits.push_back(static_cast<int>(hits.size()) * Step + offset);
        // The size is read after the push, so hit 0 gets 0.9 and hit 1 gets -0.4: falling onsets
        // must count as well.
        AddHit(loop, hits.back(), hits.size() % 2 == 0 ? -0.4f : 0.9f);
    }
    // A ghost note before a stronger hit does not take its cut.
    AddHit(loop, 4 * Step - 3500, 0.25f);

    const TSliceData slices = Sliced(loop);
    EXPECT_EQ(slices.SlicePositions, hits);
    // From 8000 + 700 to 16000 - 900 is 6400 frames.
    EXPECT_EQ(slices.SliceLengths[1], Step - 1600);
    EXPECT_EQ(slices.SliceLengths[15], Step - 250);
}

TEST(LoopSlicing, KeepsTheGridWhereNoHitEndsInsideItsWindow)
{
    // The grid step is 62.5 frames and halves go to the even frame: 62.5 to 62, 187.5 to 188.
    std::vector<float> loop(1000);
    loop[130] = 1;
    EXPECT_THAT(Sliced(loop).SlicePositions,
                ElementsAre(0, 62, 125, 188, 250, 312, 375, 438, 500, 562, 625, 688, 750, 812, 875, 938));
}

TEST(LoopSlicing, SlicesCoverALoopOfAnyLengthAndStayInsideIt)
{
    for (int frames = 0; frames < 70; ++frames) {
        for (const int bars : {1, 2}) {
            const TSliceData slices = Sliced(std::vector(static_cast<std::size_t>(frames), 0.5f), bars);
            EXPECT_EQ(slices.NumberOfSlices, 16 * bars);
            // An empty loop still has its slices, all at position 0, hence the upper bound of at
            // least 1.
            EXPECT_THAT(slices.SlicePositions, Each(AllOf(Ge(0), Lt(std::max(frames, 1)))));
            EXPECT_THAT(slices.SliceLengths, AllOf(SizeIs(16 * bars), Each(Ge(0))));
            EXPECT_EQ(std::accumulate(slices.SliceLengths.begin(), slices.SliceLengths.end(), 0), frames);
        }
    }
}

} // namespace
} // namespace kestu::audio
