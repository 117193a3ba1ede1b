/*
 * Keeps a velocity range for each layer slot and can reshape the first few: share the scale out,
 * close gaps or remove overlaps. The last two work through a list of pointers sorted by loudness,
 * so ranges change in place and stay in their slots. They and Load finish with ClampAll, whereas
 * SetItem stores its values as given.
 */
#include "engine/VelocityRanges.h"

#include "engine/Slots.h"
#include "platform/system/Numbers.h"
#include "shared/Keys.h"

#include <span>

namespace kestu::engine {
using namespace shared;
namespace {

constexpr float VelocityStep = 1.0f / 127;

/// The first items of a set of ranges, loudest first, stretched to reach both ends of the scale.
class TLoudestFirst {
public:
    // Construction already changes the ranges: the loudest is made to end at 1 and the softest to
    // begin at 0. The pointers lead into the caller's array, which must outlive this object.
    TLoudestFirst(std::array<TRangeItem, MaxLayers>& items, int count) : Count(std::clamp(count, 0, MaxLayers))
    {
        const auto louder = [](const TRangeItem* a, const TRangeItem* b) {
            return a->Max != b->Max ? a->Max > b->Max : a->Min > b->Min;
        };
        // An insertion sort, which keeps equal items in order without allocating.
        for (int i = 0; i < Count; ++i) {
            fOrder[i] = &items[i];
            for (int j = i; j > 0 && louder(fOrder[j], fOrder[j - 1]); --j)
                std::swap(fOrder[j], fOrder[j - 1]);
        }
        if (Count > 0) {
            // With a single item both writes go to the same range, which becomes 0..1.
            fOrder[0]->Max = 1;
            fOrder[Count - 1]->Min = 0;
        }
    }

    TRangeItem& operator[](int place) const { return *fOrder[place]; }

    const int Count;

private:
    std::array<TRangeItem*, MaxLayers> fOrder{};
};

float SnapToVelocityStep(float value)
{
    // 0.75 * 127 = 95.25 rounds to 95, which gives 95 / 127.
    return static_cast<float>(platform::Round(value * 127.0)) * VelocityStep;
}

} // namespace

TRangeItem TVelocityRanges::GetItem(int index) const
{
    return fItems[IsSlotIndex(index) ? index : 0];
}

void TVelocityRanges::SetItem(int index, TRangeItem item)
{
    if (IsSlotIndex(index))
        fItems[index] = item;
}

void TVelocityRanges::Delete(int index)
{
    // The item is reset first and then moved to the end, which is how the last slot gets its 0..1.
    // An index outside the slots fails the checks of both calls and changes nothing.
    SetItem(index, {});
    Move(index, MaxLayers - 1);
}

void TVelocityRanges::Move(int curIndex, int newIndex)
{
    if (IsSlotIndex(curIndex) && IsSlotIndex(newIndex))
        MoveSlot(fItems, curIndex, newIndex);
}

void TVelocityRanges::ResetValues()
{
    fItems.fill({});
}

void TVelocityRanges::Split(int numberOfLayers)
{
    const auto items = std::span(fItems).first(std::clamp(numberOfLayers, 0, MaxLayers));
    if (items.empty())
        return;

    // Each range is one step short of an even share, as the next begins a step below it. With four
    // layers item 0 begins at 96.25 steps, snaps to 96 and is widened to 95; item 1 ends at 95.25,
    // snaps to 95 and is widened to 96.
    const auto width = static_cast<float>(1.0 / static_cast<double>(items.size()) - 1.0 / 127);
    float top = 1;
    for (TRangeItem& item : items) {
        item = {top - width, top};
        top = item.Min - VelocityStep;
    }
    // The widths and the steps between them add up to one step less than 1, so the last range
    // would otherwise begin a step above 0.
    items.back().Min = 0;

    // One more step at each end, so that no humanised velocity falls between two layers.
    for (TRangeItem& item : items)
        item = {platform::ClampToUnit(SnapToVelocityStep(item.Min) - VelocityStep),
                platform::ClampToUnit(SnapToVelocityStep(item.Max) + VelocityStep)};
}

void TVelocityRanges::DoRemoveGaps(int numberOfLayers)
{
    const TLoudestFirst items(fItems, numberOfLayers);
    // Only upper ends move here, so one pass is enough: 0.8..1 and 0.1..0.5 become 0.8..1 and
    // 0..0.8.
    for (int i = 1; i < items.Count; ++i)
        items[i].Max = std::max(items[i].Max, items[i - 1].Min);
    ClampAll();
}

void TVelocityRanges::DoRemoveOverlaps(int numberOfLayers)
{
    const TLoudestFirst items(fItems, numberOfLayers);
    // The louder range gives way, and its lower end can move either way, so gaps close too: 0.3..1
    // and 0..0.6 become 0.6..1 and 0..0.6. Both ranges still answer the shared end.
    for (int i = 1; i < items.Count; ++i)
        items[i - 1].Min = items[i].Max;
    ClampAll();
}

void TVelocityRanges::Save(std::string_view root, TAutoFile& af) const
{
    for (int i = 0; i < MaxLayers; ++i) {
        af.AddFloat(Key(root, "VelocityMin", i), fItems[i].Min);
        af.AddFloat(Key(root, "VelocityMax", i), fItems[i].Max);
    }
}

void TVelocityRanges::Load(std::string_view root, const TAutoFile& af)
{
    for (int i = 0; i < MaxLayers; ++i) {
        // The size of the values tells the scales apart: 64 and 127 become 0.504 and 1, while 0
        // and 1 stay as they are.
        TRangeItem item{af.FloatOr(Key(root, "VelocityMin", i), 0), af.FloatOr(Key(root, "VelocityMax", i), 1)};
        // Kits saved by early versions hold velocities as 0..127.
        if (item.Min > 1.1f || item.Max >= 1.1f)
            item = {item.Min * VelocityStep, item.Max * VelocityStep};
        fItems[i] = item;
    }
    ClampAll();
}

void TVelocityRanges::ClampAll()
{
    for (TRangeItem& item : fItems)
        item = {platform::ClampToUnit(item.Min), platform::ClampToUnit(item.Max)};
}

} // namespace kestu::engine
