// The current layer of a layer set, and the editor's selection marks.

#include "engine/LayerManager.h"

#include <algorithm>

namespace kestu::engine {

int TLayerManager::LayerIndex() const
{
    const std::scoped_lock lock(fLock);
    return CurrentLayer();
}

void TLayerManager::SetLayerIndex(int index)
{
    // The temporary from Hold() lives until the end of the full expression, so it spans the whole
    // call.
    MakeLayerCurrent(index, Hold());
}

// Takes no lock of its own; the unused parameter obliges the caller to have a THold at hand.
void TLayerManager::MakeLayerCurrent(int index, const THold& /*held*/)
{
    MakeCurrent(index);
}

bool TLayerManager::GetLayerSelected(int index) const
{
    const std::scoped_lock lock(fLock);
    return HasLayer(index) && fSlots[index]->Selected;
}

// The last remaining mark cannot be taken away here. Unmarking the current layer hands its role to
// the lowest one still marked: with 0 and 2 marked and 2 current, unmarking 2 makes 0 current.
void TLayerManager::SetLayerSelected(int index, bool value)
{
    const std::scoped_lock lock(fLock);
    // The marks of empty slots are never read, so there is nothing to keep for them.
    if (!HasLayer(index) || (!value && CountSelected() <= 1))
        return;
    fSlots[index]->Selected = value;
    if (!value && index == CurrentLayer())
        fLayerIndex = FirstSelected();
}

int TLayerManager::GetFirstSelected() const
{
    const std::scoped_lock lock(fLock);
    return FirstSelected();
}

int TLayerManager::SelectedCount() const
{
    const std::scoped_lock lock(fLock);
    return CountSelected();
}

void TLayerManager::SelectAll()
{
    const std::scoped_lock lock(fLock);
    for (int i = 0; i < fSampleCount; ++i)
        fSlots[i]->Selected = true;
}

void TLayerManager::ClearSelections()
{
    const std::scoped_lock lock(fLock);
    for (const TLayerRef& slot : fSlots)
        slot->Selected = false;
}

void TLayerManager::ResetSelections()
{
    const std::scoped_lock lock(fLock);
    SelectOnlyCurrent();
}

// Reads without locking, as the helpers below do, so the caller must hold fLock.
int TLayerManager::CurrentLayer() const
{
    return HasLayer(fLayerIndex) ? fLayerIndex : 0;
}

// Answers 0 also when no layer is marked, so a result of 0 does not prove that layer 0 is.
int TLayerManager::FirstSelected() const
{
    for (int i = 0; i < fSampleCount; ++i)
        if (fSlots[i]->Selected)
            return i;
    return 0;
}

int TLayerManager::CountSelected() const
{
    const auto isSelected = [](const TLayerRef& slot) { return slot->Selected.Get(); };
    return static_cast<int>(std::count_if(fSlots.begin(), fSlots.begin() + fSampleCount, isSelected));
}

// A marked layer becomes current and the other marks stay; an unmarked one becomes the only marked
// layer.
void TLayerManager::MakeCurrent(int index)
{
    if (!HasLayer(index))
        return;
    fLayerIndex = index;
    if (!fSlots[index]->Selected)
        SelectOnlyCurrent();
}

// Runs over the empty slots too, which clears stale marks beyond the count.
void TLayerManager::SelectOnlyCurrent()
{
    for (int i = 0; i < shared::MaxLayers; ++i)
        fSlots[i]->Selected = i == CurrentLayer();
}

} // namespace kestu::engine
