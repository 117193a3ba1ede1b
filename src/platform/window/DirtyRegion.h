#pragma once

#include "platform/graphics/Geometry.h"

#include <vector>

namespace kestu::platform {

/// The areas of a window that wait to be painted. Areas that overlap become one.
class TDirtyRegion {
public:
    void Add(TRect area);
    /// Answers the areas and forgets them.
    std::vector<TRect> Take();

private:
    std::vector<TRect> fAreas;
};

} // namespace kestu::platform
