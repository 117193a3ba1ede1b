/*
 * Collects rectangles to repaint, merged on entry so that no two stored ones intersect, until all
 * are taken at once.
 */
#include "platform/window/DirtyRegion.h"

#include <utility>

namespace kestu::platform {

void TDirtyRegion::Add(TRect area)
{
    if (area.IsEmpty())
        return;
    for (auto other = fAreas.begin(); other != fAreas.end();) {
        if (other->Intersects(area)) {
            area = area.Union(*other);
            fAreas.erase(other);
            other = fAreas.begin(); // The grown area may reach one that was passed.
        } else {
            ++other;
        }
    }
    fAreas.push_back(area);
}

std::vector<TRect> TDirtyRegion::Take()
{
    // Leaves the list empty, so areas added during painting wait for the next call.
    return std::exchange(fAreas, {});
}

} // namespace kestu::platform
