#pragma once

#include "shared/PadTypes.h"

#include <array>
#include <string_view>

namespace kestu::shared {
class TAutoFile;
}

namespace kestu::engine {

/// The velocities, on the scale 0..1, that a layer answers. Both ends are included.
struct TRangeItem {
    float Min = 0;
    float Max = 1;

    bool Contains(float velocity) const { return Min <= velocity && velocity <= Max; }
    bool operator==(const TRangeItem&) const = default;
};

/// The velocity range of each layer slot. A plain value: the layer set guards its own.
class TVelocityRanges {
public:
    /// An index outside the slots reads item 0 and writes nothing.
    TRangeItem GetItem(int index) const;
    void SetItem(int index, TRangeItem item);

    /// Moves the later items down; the last one becomes 0..1.
    void Delete(int index);
    /// Puts an item in another place; those in between shift.
    void Move(int curIndex, int newIndex);

    /// Makes every item 0..1.
    void ResetValues();
    /// Shares the velocities out evenly among the first items, the loudest to item 0.
    void Split(int numberOfLayers);
    /// Stretches the first items upwards until they cover every velocity. Overlaps stay.
    void DoRemoveGaps(int numberOfLayers);
    /// Makes each of the first items begin where the next softer one ends.
    void DoRemoveOverlaps(int numberOfLayers);

    void Save(std::string_view root, shared::TAutoFile& af) const;
    /// A missing end reads as 0 or 1.
    void Load(std::string_view root, const shared::TAutoFile& af);

    bool operator==(const TVelocityRanges&) const = default;

private:
    void ClampAll();

    std::array<TRangeItem, shared::MaxLayers> fItems;
};

} // namespace kestu::engine
