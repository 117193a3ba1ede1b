// Putting samples into a layer set.

#include "engine/LayerManager.h"

#include "engine/LayerSources.h"
#include "engine/Slots.h"

namespace kestu::engine {
using namespace shared;
namespace {

/// Puts `layer` in the place of `slot`, and hands the former occupant back in `layer`.
void Succeed(TLayerRef& slot, TLayerRef& layer)
{
    InheritParameters(*layer, *slot);
    layer->Selected = slot->Selected;
    std::swap(slot, layer);
}

} // namespace

bool TLayerManager::LoadSample(std::string_view fileName)
{
    return fSampleCount < MaxLayers && Append(LayerFromFile(fileName));
}

bool TLayerManager::LoadFromSample(const audio::TAbSampleClass& sample, int firstSample, int sampleFrames)
{
    return fSampleCount < MaxLayers && Append(LayerFromSample(sample, firstSample, sampleFrames));
}

bool TLayerManager::AddMissingLayer(std::string_view fileName, std::optional<int> loopStart, std::optional<int> loopEnd)
{
    return fSampleCount < MaxLayers && Append(MissingLayer(fileName, loopStart, loopEnd));
}

bool TLayerManager::ReplaceSample(int index, std::string_view fileName)
{
    TLayerRef layer = IsSlotIndex(index) ? LayerFromFile(fileName) : nullptr;
    if (!layer)
        return false;
    const bool taken = TakeLayerAt(index, layer);
    FreeLater(std::move(layer));
    return taken;
}

bool TLayerManager::TakeLayer(TLayerRef& layer)
{
    return AppendSwapping(layer);
}

bool TLayerManager::TakeLayerAt(int index, TLayerRef& layer)
{
    std::unique_lock lock(fLock);
    if (!layer || !IsSlotIndex(index))
        return false;
    if (!HasLayer(index)) {
        lock.unlock();
        return AppendSwapping(layer);
    }
    Succeed(fSlots[index], layer);
    return true;
}

void TLayerManager::FreeLater(TLayerRef layer)
{
    if (layer)
        fSmartFree.FreeObject(std::move(layer));
}

void TLayerManager::ReloadSamples()
{
    const TSnapshot before = Snapshot();
    for (int i = 0; i < before.SampleCount; ++i) {
        const audio::TAbSampleClass& oldSample = before.Slots[i]->Sample;
        TLayerRef layer = LayerFromFile(oldSample.Filename());
        if (!layer)
            continue;
        const TLayerData& old = *before.Slots[i];
        if (old.IsMissing()) {
            layer->Sample.SetLoopStart(old.MissingLoopStart.value_or(layer->Sample.LoopStart()));
            layer->Sample.SetLoopEnd(old.MissingLoopEnd.value_or(layer->Sample.LoopEnd()));
        } else {
            layer->Sample.SetLoopStart(oldSample.LoopStart());
            layer->Sample.SetLoopEnd(oldSample.LoopEnd());
        }
        {
            // While the file was read, the layer may have moved or gone.
            const std::scoped_lock lock(fLock);
            if (const auto slot = std::find(fSlots.begin(), fSlots.end(), before.Slots[i]); slot != fSlots.end())
                Succeed(*slot, layer);
        }
        fSmartFree.FreeObject(std::move(layer));
    }
}

bool TLayerManager::Append(TLayerRef layer, std::optional<TRangeItem> range)
{
    const bool taken = AppendSwapping(layer, range);
    // The slot's empty occupant, or the newcomer when there was no room; neither has been played.
    layer.reset();
    return taken;
}

bool TLayerManager::AppendSwapping(TLayerRef& layer, std::optional<TRangeItem> range)
{
    const std::scoped_lock lock(fLock);
    const int index = fSampleCount;
    if (!layer || index == MaxLayers)
        return false;

    std::swap(fSlots[index], layer);
    if (range)
        fRanges.SetItem(index, *range);
    // A current layer left beyond the count by a deletion reads as 0, and must not jump to the newcomer.
    fLayerIndex = CurrentLayer();
    fSampleCount = index + 1;
    if (index == 0)
        SelectOnlyCurrent();
    return true;
}

} // namespace kestu::engine
