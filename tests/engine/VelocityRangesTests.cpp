/*
 * Checks how velocity ranges are split, cleared of gaps and overlaps, and loaded, comparing Min
 * and Max within 1e-4. ExpectRanges can scale the result, so that expectations may be written as 0
 * to 127.
 */
#include "engine/VelocityRanges.h"
#include "shared/AutoFile.h"

#include <gmock/gmock.h>

namespace kestu::engine {
namespace {

using TItems = std::vector<TRangeItem>;

TVelocityRanges RangesOf(const TItems& items)
{
    TVelocityRanges ranges;
    for (int i = 0; i < std::ssize(items); ++i)
        ranges.SetItem(i, items[i]);
    return ranges;
}

void ExpectRanges(const TVelocityRanges& ranges, const TItems& items, float scale = 1)
{
    for (int i = 0; i < std::ssize(items); ++i) {
        EXPECT_NEAR(ranges.GetItem(i).Min * scale, items[i].Min, 1e-4) << "item " << i << " of " << items.size();
        EXPECT_NEAR(ranges.GetItem(i).Max * scale, items[i].Max, 1e-4) << "item " << i << " of " << items.size();
    }
}

TEST(VelocityRanges, SplitGivesTheLoudestToTheFirstLayer)
{
    const TItems cases[] = {
        {{0, 127}}, {{63, 127}, {0, 65}}, {{85, 127}, {42, 86}, {0, 43}}, {{95, 127}, {63, 96}, {32, 65}, {0, 33}}};
    for (const TItems& expected : cases) {
        TVelocityRanges ranges;
        ranges.Split(static_cast<int>(expected.size()));
        ExpectRanges(ranges, expected, 127);
    }
}

TEST(VelocityRanges, GapsAndOverlapsGoInOrderOfLoudness)
{
    TVelocityRanges ranges = RangesOf({{0.3f, 0.7f}, {0.6f, 0.9f}, {0.1f, 0.4f}, {0.5f, 0.6f}});
    // The first three take part, so the fourth stays as it is. From quiet to loud, a layer's Min
    // moves up to the Max below it, 0.3 to 0.4 and 0.6 to 0.7, and the outer ends stretch to 0 and
    // 1.
    ranges.DoRemoveOverlaps(3);
    ExpectRanges(ranges, {{0.4f, 0.7f}, {0.7f, 1}, {0, 0.4f}, {0.5f, 0.6f}});

    ranges = RangesOf({{0.05f, 0.1f}, {0.2f, 0.4f}, {0.6f, 0.9f}, {0.3f, 0.4f}});
    ranges.DoRemoveGaps(4);
    ExpectRanges(ranges, {{0, 0.2f}, {0.2f, 0.4f}, {0.6f, 1}, {0.3f, 0.6f}});
}

TEST(VelocityRanges, LoadingUnderstandsTheMidiScale)
{
    shared::TAutoFile document;
    // 63.5 and 101.6 are divided by 127 to give 0.5 and 0.8, while -1 and 1.05 are cut to 0 and 1.
    RangesOf({{0, 127}, {0.2f, 0.8f}, {-1, 1.05f}, {63.5f, 101.6f}}).Save("R", document);
    TVelocityRanges ranges;
    ranges.Load("R", document);
    ExpectRanges(ranges, {{0, 1}, {0.2f, 0.8f}, {0, 1}, {0.5f, 0.8f}});
    ranges.Load("Other", document);
    EXPECT_EQ(ranges, TVelocityRanges());
}

} // namespace
} // namespace kestu::engine
