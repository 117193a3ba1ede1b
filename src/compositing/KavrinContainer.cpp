/*
 * Builds one picture from a tree of composited controls and copies it to the canvas. Painting
 * finds the outermost container, which first rebuilds where its list of layers differs from the
 * last one, then rebuilds the clipped region if a control there is stale. Parents are painted
 * before their children, so the order of the lists decides what lies on top.
 */
#include "compositing/KavrinContainer.h"

#include <algorithm>

namespace kestu::compositing {

namespace {

/// The children that take part in the picture, back to front.
std::vector<TKavrinVisibleControl*> CompositedChildren(const forms::TControl& parent)
{
    // Hidden children and those of other classes are left out, and with them everything they hold,
    // since callers descend only through this list.
    std::vector<TKavrinVisibleControl*> children;
    for (forms::TControl* control : parent.Controls())
        if (auto* child = dynamic_cast<TKavrinVisibleControl*>(control); child && child->Visible())
            children.push_back(child);
    return children;
}

bool IsRepaintRequired(const forms::TControl& parent, const TRect& region)
{
    const auto children = CompositedChildren(parent);
    return std::any_of(children.begin(), children.end(), [&](TKavrinVisibleControl* child) {
        // Clipping to the child's area keeps the search below it from reporting descendants that
        // lie outside it.
        const TRect area = region.Intersection(child->GetAbsoluteBoundsRect());
        // A transparent control is never painted, so its buffer stays dirty.
        const bool isStale = child->GetIsBackBufferDirty() && !child->GetIsTransparent();
        return !area.IsEmpty() && child->IsSettled() && (isStale || IsRepaintRequired(*child, area));
    });
}

void CompositeChildren(const forms::TControl& parent, const TRect& region)
{
    for (TKavrinVisibleControl* child : CompositedChildren(parent)) {
        const TRect bounds = child->GetAbsoluteBoundsRect();
        const TRect area = region.Intersection(bounds);
        if (area.IsEmpty())
            continue;
        // A transparent child adds no pixels itself, but its children are still visited below.
        if (!child->GetIsTransparent())
            child->PaintToContainer(area.Moved(-bounds.TopLeft()));
        // The children of a control in the middle of an update are left out of the picture.
        if (!child->IsUpdating())
            CompositeChildren(*child, area);
    }
}

} // namespace

void TKavrinContainer::PaintRegion(const TRect& region)
{
    if (IsRepaintRequired(*this, region))
        InvalidateRegion(region);
}

void TKavrinContainer::InvalidateRegion(const TRect& region)
{
    // Starting from black, or a translucent control would grow denser with every rebuild.
    fOffscreenBuffer.BufferInterface().FillRect(region, platform::ColorToArgb(platform::clBlack));
    CompositeChildren(*this, region);
}

void TKavrinContainer::Resized()
{
    // An empty size keeps the old buffer and layers. Otherwise the forgotten layers make the next
    // paint count every control as changed, which refills the resized buffer.
    if (!ClientRect().IsEmpty()) {
        fOffscreenBuffer.SetSize(Width(), Height());
        fLayers.clear();
    }
    TControl::Resized();
}

void TKavrinContainer::Paint(TCanvas& canvas)
{
    const TPlace place = GetTopMostContainer();
    if (!place.Container)
        return;
    if (place.Container == this)
        FollowRearrangement();
    // The offset turns canvas coordinates into those of the outermost container; the copy below
    // uses its negative to come back.
    place.Container->PaintRegion(canvas.ClipBox().Moved(place.Offset));
    place.Container->fOffscreenBuffer.DrawTo(canvas, -place.Offset);
}

void TKavrinContainer::ListLayers(const TControl& parent, std::vector<TLayer>& layers)
{
    for (TKavrinVisibleControl* child : CompositedChildren(parent)) {
        layers.push_back({child, child->GetAbsoluteBoundsRect()});
        ListLayers(*child, layers);
    }
}

/// Rebuilds where controls have been moved, reordered, shown, hidden or removed.
void TKavrinContainer::FollowRearrangement()
{
    // Parents come before their children here, as in painting, so a change in stacking shows as a
    // change in order.
    std::vector<TLayer> layers;
    ListLayers(*this, layers);
    std::vector<TLayer> former = std::exchange(fLayers, layers);
    // Strips the common end, and the mismatch below skips the common start. Going from A, B, C to
    // A, C leaves only B, so just its old area is rebuilt.
    while (!layers.empty() && !former.empty() && layers.back() == former.back()) {
        layers.pop_back();
        former.pop_back();
    }
    const auto firstChange = std::mismatch(layers.begin(), layers.end(), former.begin(), former.end());
    TRect changed;
    const auto include = [&changed](const TLayer& layer) { changed = changed.Union(layer.Bounds); };
    // Both lists count: the new bounds show where a control now lies, the former ones what it has
    // uncovered. Former controls may be gone, so only their stored bounds are used.
    std::for_each(firstChange.first, layers.end(), include);
    std::for_each(firstChange.second, former.end(), include);
    InvalidateRegion(changed);
}

} // namespace kestu::compositing
