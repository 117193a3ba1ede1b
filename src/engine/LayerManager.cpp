// The slots of a layer set, and which of them a hit plays.

#include "engine/LayerManager.h"

#include "engine/Random.h"
#include "engine/Slots.h"
#include "platform/system/Numbers.h"
#include "shared/Guarded.h"

namespace kestu::engine {
using namespace shared;
namespace {

// Keeps a pad's slots with their velocity ranges and picks the ones a hit plays. GetLayersB
// chooses indices, UsingLayer lends a slot to a voice and FinishedWithLayer takes it back. Slots
// and ranges change together under fLock; new slots are made before it is taken, and replaced ones
// go to fSmartFree after it is released. The range clipboard is shared by all sets of the process.
TGuarded<TVelocityRanges> RangeClipboard;

// Each slot gets an object of its own, so none is null or shares its settings.
std::array<TLayerRef, MaxLayers> EmptySlots()
{
    std::array<TLayerRef, MaxLayers> slots;
    for (TLayerRef& slot : slots)
        slot = std::make_shared<TLayerData>();
    return slots;
}

TValidLayers OneLayer(int index)
{
    return {1, {index}};
}

} // namespace

TLayerManager::TLayerManager() : fSlots(EmptySlots()) {}

TLayerRef TLayerManager::GetLayerData(int index) const
{
    const std::scoped_lock lock(fLock);
    return fSlots.at(index);
}

std::shared_ptr<TLayerPar> TLayerManager::GetLayerPar(int index) const
{
    const TLayerRef layer = GetLayerData(index);
    // Points at the parameters but shares ownership of the whole slot, so they outlive its
    // deletion from the set.
    return {layer, &layer->Parameters};
}

std::shared_ptr<audio::TAbSampleClass> TLayerManager::GetSampleClass(int index) const
{
    const TLayerRef layer = GetLayerData(index);
    return {layer, &layer->Sample};
}

std::string TLayerManager::GetSampleName(int index) const
{
    return GetSampleClass(index)->SampleName();
}

void TLayerManager::SetSampleName(int index, std::string_view name)
{
    GetSampleClass(index)->SetSampleName(std::string(name));
}

std::string TLayerManager::GetSampleDisplayHash(int index) const
{
    const TLayerRef layer = GetLayerData(index);
    const audio::TAbSampleClass& sample = layer->Sample;
    const TLayerPar& par = layer->Parameters;
    const auto flag = [](bool value) { return value ? "-1" : "0"; };
    // A reversed stereo a.wav of 1000 frames, with the other flags off, gives "a.wav10002-100".
    return sample.Filename() + std::to_string(sample.SampleFrames()) + std::to_string(sample.ChannelCount()) +
           flag(par.IsSampleReversed) + flag(par.IsNormalised) + flag(par.PhaseFlip);
}

TLayerManager::TSnapshot TLayerManager::Snapshot() const
{
    const std::scoped_lock lock(fLock);
    // Copies references, not layers: a later change to a slot's parameters shows in the snapshot
    // too.
    return {fSampleCount, CurrentLayer(), fSlots, fRanges};
}

TValidLayers TLayerManager::GetLayersB(float triggerVelocity)
{
    return GetLayersB(triggerVelocity, Hold());
}

TValidLayers TLayerManager::GetLayersB(float triggerVelocity, const THold& /*held*/)
{
    // Read once, since SetLayerMode takes no lock and may change it during the choice.
    const TLayerMode mode = fLayerMode;
    const int count = fSampleCount;
    if (count == 0)
        return {};
    if (mode == lmSingle)
        return OneLayer(CurrentLayer());
    // The hardest hit plays slot 0. With 4 layers, velocity 1 gives 0, 0.7 gives 0.9 rounded to 1,
    // and 0 gives 3.
    if (mode == lmVelocity)
        return OneLayer(platform::Round((1 - platform::ClampToUnit(triggerVelocity)) * static_cast<float>(count - 1)));

    TValidLayers candidates;
    for (int i = 0; i < count; ++i)
        if (fRanges.GetItem(i).Contains(triggerVelocity))
            candidates.Layers[candidates.Count++] = i;
    // With one candidate or none the mode no longer matters, and the round robin does not move.
    if (candidates.Count <= 1)
        return candidates;

    switch (mode) {
    case lmRoundRobin: return OneLayer(NextInRotation(candidates));
    case lmRandom: return OneLayer(candidates.Layers[RandomBelow(candidates.Count)]);
    case lmVelocityEx: return OneLayer(candidates.Layers[0]);
    default: return candidates;
    }
}

int TLayerManager::NextInRotation(const TValidLayers& candidates)
{
    const auto end = candidates.Layers.begin() + candidates.Count;
    // Candidates were gathered in ascending order, as upper_bound needs. Of 0, 2 and 5, a last
    // layer of 2 or 3 leads to 5, and 5 wraps round to 0.
    const auto next = std::upper_bound(candidates.Layers.begin(), end, fLastLayer);
    fLastLayer = next != end ? *next : candidates.Layers[0];
    return fLastLayer;
}

TLayerData* TLayerManager::UsingLayer(int index)
{
    return UsingLayer(index, Hold());
}

TLayerData* TLayerManager::UsingLayer(int index, const THold& /*held*/)
{
    // The reference is added last, so a slot refused by the earlier tests leaves none behind to
    // release.
    if (!HasLayer(index) || !fSlots[index]->IsPlayable() || !fSmartFree.AddReference(fSlots[index].get()))
        return nullptr;
    return fSlots[index].get();
}

void TLayerManager::FinishedWithLayer(const TLayerData* layer)
{
    fSmartFree.ReleaseReference(layer);
}

void TLayerManager::DeleteLayer(int index)
{
    if (!IsSlotIndex(index))
        return;
    TLayerRef slot = std::make_shared<TLayerData>();
    {
        const std::scoped_lock lock(fLock);
        const bool wasCurrent = index == CurrentLayer();
        if (HasLayer(index))
            fSampleCount = fSampleCount - 1;
        // The empty slot takes the deleted place and then moves to the end: A, B, C without B
        // becomes A, C, empty.
        std::swap(slot, fSlots[index]);
        MoveSlot(fSlots, index, MaxLayers - 1);
        fRanges.Delete(index);
        if (wasCurrent)
            fLayerIndex = FirstSelected();
        if (!fSlots[CurrentLayer()]->Selected)
            SelectOnlyCurrent();
    }
    // Done outside the lock, so that freeing does not hold up a hit; a slot that a voice still
    // plays is parked.
    fSmartFree.FreeObject(std::move(slot));
}

void TLayerManager::MoveLayer(int oldIndex, int newIndex)
{
    const std::scoped_lock lock(fLock);
    if (!HasLayer(oldIndex))
        return;
    // There is at least one layer here, so the upper bound is not below 0. With 3 layers, place 9
    // becomes 2.
    newIndex = std::clamp(newIndex, 0, fSampleCount - 1);
    MoveSlot(fSlots, oldIndex, newIndex);
    fRanges.Move(oldIndex, newIndex);
}

void TLayerManager::ResetParameters()
{
    ReplaceAll({0, 0, EmptySlots(), {}});
    fLayerMode = lmLayerTight;
}

void TLayerManager::TakeFrom(TLayerManager& source)
{
    fLayerMode = source.fLayerMode;
    // Must precede the source's reset: the snapshot shares the source's slots, which this set then
    // keeps alive.
    ReplaceAll(source.Snapshot());
    source.ResetParameters();
}

void TLayerManager::Exchange(TLayerManager& other)
{
    if (&other == this)
        return;
    const std::scoped_lock lock(fLock, other.fLock);
    // fSmartFree is not exchanged: a lent slot is handed back to the set that lent it.
    std::swap(fSlots, other.fSlots);
    std::swap(fRanges, other.fRanges);
    std::swap(fLayerIndex, other.fLayerIndex);
    std::swap(fLastLayer, other.fLastLayer);
    const int count = fSampleCount;
    fSampleCount = other.fSampleCount.Get();
    other.fSampleCount = count;
    const TLayerMode mode = fLayerMode;
    fLayerMode = other.fLayerMode.Get();
    other.fLayerMode = mode;
    fLayerIndex = CurrentLayer();
    SelectOnlyCurrent();
}

void TLayerManager::ReplaceAll(TSnapshot content)
{
    {
        const std::scoped_lock lock(fLock);
        std::swap(fSlots, content.Slots);
        fRanges = content.Ranges;
        fSampleCount = content.SampleCount;
        fLayerIndex = content.LayerIndex;
        SelectOnlyCurrent();
    }
    // After the swap these are the old slots. One that is also in the new content, as when Load
    // keeps a slot, is still held by fSlots.
    for (TLayerRef& slot : content.Slots)
        fSmartFree.FreeObject(std::move(slot));
}

TVelocityRanges TLayerManager::VelocityRanges() const
{
    const std::scoped_lock lock(fLock);
    return fRanges;
}

void TLayerManager::SetVelocityRanges(const TVelocityRanges& ranges)
{
    const std::scoped_lock lock(fLock);
    fRanges = ranges;
}

TRangeItem TLayerManager::VelocityRange(int index) const
{
    return VelocityRanges().GetItem(index);
}

void TLayerManager::SetVelocityRange(int index, TRangeItem range)
{
    const std::scoped_lock lock(fLock);
    fRanges.SetItem(index, range);
}

void TLayerManager::SplitVelocityRanges()
{
    const std::scoped_lock lock(fLock);
    fRanges.Split(fSampleCount);
}

void TLayerManager::RemoveVelocityOverlaps()
{
    const std::scoped_lock lock(fLock);
    fRanges.DoRemoveOverlaps(fSampleCount);
}

void TLayerManager::CloseVelocityGaps()
{
    const std::scoped_lock lock(fLock);
    fRanges.DoRemoveGaps(fSampleCount);
}

void TLayerManager::CopyRangeData() const
{
    RangeClipboard = VelocityRanges();
}

void TLayerManager::PasteRangeData()
{
    // The clipboard is read before SetVelocityRanges takes the lock. Ranges beyond the loaded
    // layers are replaced too.
    SetVelocityRanges(RangeClipboard.Get());
}

} // namespace kestu::engine
