#pragma once

#include "engine/LayerData.h"
#include "engine/SaveOptions.h"
#include "engine/VelocityRanges.h"
#include "shared/PadTypes.h"
#include "shared/Relaxed.h"
#include "shared/SmartFree.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kestu::shared {
class TFileFinder;
}

namespace kestu::engine {

class TPadReads;

/// The slots that a hit plays, in order.
struct TValidLayers {
    int Count = 0;
    std::array<int, shared::MaxLayers> Layers{};
};

/// The layers of one pad: eight slots, of which the first SampleCount hold a layer (a sample, or one that is
/// missing; see TLayerData), with their velocity ranges, the layer mode, the current layer and the editor's selection.
///
/// Any thread may call anything. Files are read and frames copied into a new slot first; the slot
/// is then swapped in under a short lock. Between two calls another thread may have changed the
/// set, so hold on to a TLayerRef rather than asking twice for one index. Reading, choosing and
/// selecting do not allocate.
///
/// Whatever loads a sample throws when the option SampleLoadQuality is neither 0 nor 1, before
/// anything has changed.
class TLayerManager {
public:
    TLayerManager();
    TLayerManager(const TLayerManager&) = delete;
    TLayerManager& operator=(const TLayerManager&) = delete;

    int SampleCount() const { return fSampleCount; }
    shared::TLayerMode LayerMode() const { return fLayerMode; }
    void SetLayerMode(shared::TLayerMode mode) { fLayerMode = mode; }
    /// Seeks the files that Load misses. Borrowed; may be null.
    shared::TFileFinder* FileFinder() const { return fFileFinder; }
    void SetFileFinder(shared::TFileFinder* finder) { fFileFinder = finder; }

    // Slots. Each result keeps its slot alive and is never null: an empty slot has parameters too,
    // and an invalid sample. An index outside 0..7 throws std::out_of_range.

    TLayerRef GetLayerData(int index) const;
    std::shared_ptr<TLayerPar> GetLayerPar(int index) const;
    std::shared_ptr<audio::TAbSampleClass> GetSampleClass(int index) const;
    std::string GetSampleName(int index) const;
    void SetSampleName(int index, std::string_view name);
    /// Tells waveforms apart by file name, length and the flags that change their picture. Two samples may agree
    /// in all of these (slices of a loop, a file edited and read again), so a cache must compare the slots too.
    std::string GetSampleDisplayHash(int index) const;

    /// The slots and their ranges at one instant.
    struct TSnapshot {
        int SampleCount = 0;
        int LayerIndex = 0;
        std::array<TLayerRef, shared::MaxLayers> Slots;
        TVelocityRanges Ranges;
    };
    TSnapshot Snapshot() const;

    /// The layers that a hit of a velocity in 0..1 plays. Moves the round robin on.
    TValidLayers GetLayersB(float triggerVelocity);

    /// The set's lock, held through a whole hit so that choosing, lending and making current take no lock of their
    /// own. Other threads wait for it; the audio thread only tries it (an empty hold is one that it did not get).
    using THold = std::unique_lock<std::mutex>;
    THold Hold() const { return THold(fLock); }
    THold TryHold() const { return THold(fLock, std::try_to_lock); }
    TValidLayers GetLayersB(float triggerVelocity, const THold& held);
    TLayerData* UsingLayer(int index, const THold& held);
    void MakeLayerCurrent(int index, const THold& held);
    // What an edit of the selected layers reads under a hold.
    int LayerIndex(const THold& /*held*/) const { return CurrentLayer(); }
    int SelectedCount(const THold& /*held*/) const { return CountSelected(); }
    bool GetLayerSelected(int index, const THold& /*held*/) const { return HasLayer(index) && fSlots[index]->Selected; }
    /// As GetLayerData.
    TLayerRef GetLayerData(int index, const THold& /*held*/) const { return fSlots.at(index); }

    /// Lends a layer to a voice; null when the slot has nothing to play. A layer that is deleted or replaced
    /// meanwhile is parked. Handing it back frees nothing, since that happens on the audio thread: it goes when the
    /// next layer is deleted or replaced, or with the set.
    TLayerData* UsingLayer(int index);
    void FinishedWithLayer(const TLayerData* layer);

    // The current layer and the selection.

    /// 0 when there is no layer.
    int LayerIndex() const;
    /// An unselected layer becomes the only selected one. An index without a layer is ignored.
    void SetLayerIndex(int index);
    bool GetLayerSelected(int index) const;
    /// The only selected layer cannot be deselected.
    void SetLayerSelected(int index, bool value);
    /// 0 when none is selected.
    int GetFirstSelected() const;
    int SelectedCount() const;
    void SelectAll();
    void ClearSelections();
    /// Selects the current layer alone.
    void ResetSelections();

    // Adding and removing layers. A new layer takes the first free slot; false means that none was
    // free or that the sample could not be had, and that nothing changed.

    [[nodiscard]] bool LoadSample(std::string_view fileName);
    [[nodiscard]] bool LoadFromSample(const audio::TAbSampleClass& sample, int firstSample, int sampleFrames);
    /// Adds a layer that names a file whose sample cannot be had, with the markers it was read with.
    bool AddMissingLayer(std::string_view fileName, std::optional<int> loopStart = {}, std::optional<int> loopEnd = {});
    /// Gives a layer another sample; its settings, range and selection mark stay. Voices play the
    /// old sample to its end. An empty slot's index adds a layer.
    bool ReplaceSample(int index, std::string_view fileName);
    /// Reads every sample again from its file, a missing layer's too. A layer whose file cannot be read stays as it is.
    void ReloadSamples();

    // Taking in a layer that another thread made ready. These neither allocate nor free, so the audio thread may call
    // them: what they hand back in `layer` (the slot's former occupant, or the newcomer when it found no place) goes
    // to FreeLater on another thread.

    /// Puts the layer in the first free slot. False, with `layer` untouched, when none is free.
    bool TakeLayer(TLayerRef& layer);
    /// Puts the layer in place of the layer at `index`, which hands on its settings, range and selection mark;
    /// appends it when `index` holds none.
    bool TakeLayerAt(int index, TLayerRef& layer);
    /// Frees a layer that left this set once no voice plays it any more. Not for the audio thread.
    void FreeLater(TLayerRef layer);
    /// Later layers move down with their ranges.
    void DeleteLayer(int index);
    /// Moves a layer with its range. A place beyond the last layer means the last place.
    void MoveLayer(int oldIndex, int newIndex);
    /// No layers, full ranges, lmLayerTight.
    void ResetParameters();
    /// Takes the layers, ranges, mode and current layer of a set that no other thread is using.
    void TakeFrom(TLayerManager& source);
    /// Exchanges layers, ranges, mode and current layer with another set; the current layer becomes the only selected
    /// one. Neither allocates nor frees, so the audio thread may call it. No voice may be playing either set.
    void Exchange(TLayerManager& other);

    // Velocity ranges. The three operations that arrange them work on the loaded layers.

    TVelocityRanges VelocityRanges() const;
    void SetVelocityRanges(const TVelocityRanges& ranges);
    TRangeItem VelocityRange(int index) const;
    void SetVelocityRange(int index, TRangeItem range);
    void SplitVelocityRanges();
    void RemoveVelocityOverlaps();
    void CloseVelocityGaps();
    /// To and from the one range clipboard of the process.
    void CopyRangeData() const;
    void PasteRangeData();

    // Documents.

    void Save(std::string_view root, shared::TAutoFile& af, const TSaveOptions& options = {}) const;
    /// Fills the slots that the document names and leaves the others. A layer takes its embedded frames, else its
    /// file (sought by the finder unless the document embeds samples), else it is kept as missing; the answer is
    /// then false. Only a layer that names no file is left out, and the later ones move down. With `reads`, the files
    /// that FindFiles found are not sought again, and their layers are taken from what was read ahead.
    [[nodiscard]] bool Load(std::string_view root, const shared::TAutoFile& af, TPadReads* reads = nullptr);
    /// Seeks, as Load would, the files of the document's layers, so that they can be read ahead, and notes them in
    /// `reads`. The finder may ask the user; nothing is read.
    void FindFiles(std::string_view root, const shared::TAutoFile& af, TPadReads& reads) const;
    /// Writes one layer with its frames, or a missing one as it is; nothing for an empty slot.
    void ExportLayer(std::string_view root, shared::TAutoFile& af, int index) const;
    /// Adds the layer that ExportLayer wrote.
    [[nodiscard]] bool ImportLayer(std::string_view root, const shared::TAutoFile& af);

private:
    // These expect the lock to be held.
    bool HasLayer(int index) const { return 0 <= index && index < fSampleCount; }
    int CurrentLayer() const;
    int FirstSelected() const;
    int CountSelected() const;
    void MakeCurrent(int index);
    void SelectOnlyCurrent();
    int NextInRotation(const TValidLayers& candidates);

    // These take the lock.
    bool Append(TLayerRef layer, std::optional<TRangeItem> range = {});
    bool AppendSwapping(TLayerRef& layer, std::optional<TRangeItem> range = {});
    void ReplaceAll(TSnapshot content);

    mutable std::mutex fLock;
    std::array<TLayerRef, shared::MaxLayers> fSlots;
    TVelocityRanges fRanges;
    int fLayerIndex = 0;
    int fLastLayer = 0;
    shared::TSmartFree<TLayerData, TLayerRef> fSmartFree;
    shared::TRelaxed<int> fSampleCount{0};
    shared::TRelaxed<shared::TLayerMode> fLayerMode{shared::lmSingle};
    shared::TRelaxed<shared::TFileFinder*> fFileFinder{nullptr};
};

} // namespace kestu::engine
