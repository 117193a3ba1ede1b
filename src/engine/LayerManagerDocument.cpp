// A layer set, and single layers, as keys of a document.

#include "engine/LayerManager.h"

#include "engine/LayerSources.h"
#include "engine/PadReads.h"
#include "engine/Slots.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"
#include "shared/FileFinder.h"
#include "shared/KestuGlobals.h"
#include "shared/Keys.h"

namespace kestu::engine {
using namespace shared;
namespace {

std::optional<int> ReadMarker(const TAutoFile& af, const std::string& key)
{
    if (int frame = 0; af.GetInteger(key, frame))
        return frame;
    return std::nullopt;
}

void AddMarker(TAutoFile& af, const std::string& key, std::optional<int> frame)
{
    if (frame)
        af.AddInteger(key, *frame);
}

std::string FileNameToSave(const TLayerData& layer, const TSaveOptions& options)
{
    if (options.SampleFiles)
        if (const auto file = options.SampleFiles->find(&layer.Sample); file != options.SampleFiles->end())
            return file->second;
    return layer.Sample.Filename();
}

void SaveSlot(std::string_view root, int index, const TLayerData& layer, TAutoFile& af, const TSaveOptions& options)
{
    const std::string fileName = FileNameToSave(layer, options);
    std::string kitRelative = fileName;
    TFileFinder::MakePathRelative(kitRelative, options.BaseFolder);
    af.AddString(Key(root, "SampleFile", index), kitRelative);
    const std::string projectFolder = GetGlobals().HostProperties.HostProjectPath.Get();
    af.AddString(Key(root, "SampleFile_ProjectRelative", index), platform::ToStoredPathFrom(projectFolder, fileName));
    // A missing layer has no frames to embed; a reader takes its file instead, as it finds it.
    if (options.EmbedSamples && layer.Sample.IsValid())
        layer.Sample.Save(Key(root, "SampleData", index), af);
    if (layer.IsMissing()) {
        AddMarker(af, Key(root, "LoopStart", index), layer.MissingLoopStart);
        AddMarker(af, Key(root, "LoopEnd", index), layer.MissingLoopEnd);
    } else {
        af.AddInteger(Key(root, "LoopStart", index), layer.Sample.LoopStart());
        af.AddInteger(Key(root, "LoopEnd", index), layer.Sample.LoopEnd());
    }
    layer.Parameters.Save(Key(root, "LayerPar", index), af);
}

/// The sample of a file that a document names, with the markers that the document gives it; else the layer missing
/// it. Null when the document names no file. It is taken from `reads` where the file was read ahead.
TLayerRef LayerFromNamedFile(const std::string& fileName, const std::string& whereNamed, std::optional<int> loopStart,
                             std::optional<int> loopEnd, TPadReads* reads = nullptr, int slot = 0)
{
    TLayerRef layer = fileName.empty() ? nullptr : reads ? reads->TakeLayer(slot, fileName) : LayerFromFile(fileName);
    if (!layer)
        return MissingLayer(whereNamed, loopStart, loopEnd);
    audio::TAbSampleClass& sample = layer->Sample;
    sample.SetLoopStart(loopStart.value_or(sample.LoopStart()));
    sample.SetLoopEnd(loopEnd.value_or(sample.LoopEnd()));
    return layer;
}

bool EmbedsSamples(std::string_view root, const TAutoFile& af)
{
    return af.BooleanOr(Key(root, "SampleDataEmbeded"), false);
}

/// The file that a slot of a document without embedded samples is read from, as the finder finds it; empty when it
/// finds none.
std::string FindSlotFile(const std::string& stored, int index, TFileFinder* finder)
{
    std::string fileName = stored;
    if (finder) {
        finder->SetCurrentLayer(index);
        if (!finder->FileFound(fileName))
            fileName.clear();
    }
    return fileName;
}

/// The layer of slot `index` as a document holds it: its embedded frames, else its file, else missing.
TLayerRef SlotFromDocument(std::string_view root, int index, const TAutoFile& af, TFileFinder* finder, TPadReads* reads)
{
    const bool embedded = EmbedsSamples(root, af);
    if (embedded)
        if (TLayerRef layer = LayerFromDocument(Key(root, "SampleData", index), af))
            return layer;
    const std::string stored = af.StringOr(Key(root, "SampleFile", index));
    if (stored.empty())
        return nullptr;

    const std::string whereNamed = TFileFinder::WhereNamed(stored, finder ? finder->BaseFilePath() : "");
    std::string fileName;
    if (embedded) {
        // The frames of a missing layer are not in the document, and a copy of a pad is no time to search.
        fileName = platform::FindStoredPath(whereNamed).value_or("");
    } else if (const std::string* found = reads ? reads->Found(index) : nullptr) {
        fileName = *found;
    } else {
        fileName = FindSlotFile(stored, index, finder);
    }
    return LayerFromNamedFile(fileName, whereNamed, ReadMarker(af, Key(root, "LoopStart", index)),
                              ReadMarker(af, Key(root, "LoopEnd", index)), reads, index);
}

/// Moves the empty slots that lie between layers to the end. The ranges and the current layer follow their slots.
void CloseHoles(TLayerManager::TSnapshot& set)
{
    set.SampleCount = 0;
    for (int i = MaxLayers - 1; i >= 0; --i) {
        if (!set.Slots[i]->IsEmpty()) {
            ++set.SampleCount;
        } else if (set.SampleCount > 0) {
            MoveSlot(set.Slots, i, MaxLayers - 1);
            set.Ranges.Delete(i);
            if (set.LayerIndex > i)
                --set.LayerIndex;
        }
    }
}

} // namespace

void TLayerManager::Save(std::string_view root, TAutoFile& af, const TSaveOptions& options) const
{
    const TSnapshot set = Snapshot();
    set.Ranges.Save(root, af);
    af.AddInteger(Key(root, "LayerMode"), LayerMode());
    af.AddInteger(Key(root, "LayerIndex"), set.LayerIndex);
    af.AddBoolean(Key(root, "SampleDataEmbeded"), options.EmbedSamples);
    for (int i = 0; i < set.SampleCount; ++i)
        SaveSlot(root, i, *set.Slots[i], af, options);
}

void TLayerManager::FindFiles(std::string_view root, const TAutoFile& af, TPadReads& reads) const
{
    // Embedded frames are read from the document itself; the file of one that cannot be read is not sought.
    if (EmbedsSamples(root, af))
        return;
    for (int i = 0; i < MaxLayers; ++i)
        if (const std::string stored = af.StringOr(Key(root, "SampleFile", i)); !stored.empty())
            reads.SetFound(i, FindSlotFile(stored, i, fFileFinder));
}

bool TLayerManager::Load(std::string_view root, const TAutoFile& af, TPadReads* reads)
{
    TSnapshot set = Snapshot();
    set.Ranges.Load(root, af);
    bool complete = true;
    for (int i = 0; i < MaxLayers; ++i) {
        if (!af.Contains(Key(root, "SampleFile", i)))
            continue;
        TLayerRef layer = SlotFromDocument(root, i, af, fFileFinder, reads);
        if (layer) {
            InheritParameters(*layer, *set.Slots[i]);
            layer->Parameters.Load(Key(root, "LayerPar", i), af);
        } else {
            layer = std::make_shared<TLayerData>();
            set.Ranges.SetItem(i, {});
        }
        complete = complete && layer->Sample.IsValid();
        set.Slots[i] = std::move(layer);
    }

    // Early versions called the current layer "SelectedSample".
    for (const std::string_view name : {"SelectedSample", "LayerIndex"})
        if (const int index = af.IntegerOr(Key(root, name), -1); IsSlotIndex(index) && !set.Slots[index]->IsEmpty())
            set.LayerIndex = index;

    CloseHoles(set);
    fLayerMode =
        static_cast<TLayerMode>(ReadKeyWithin(af, Key(root, "LayerMode"), lmSingle, lmVelocityEx, LayerMode()));
    ReplaceAll(std::move(set));
    return complete;
}

void TLayerManager::ExportLayer(std::string_view root, TAutoFile& af, int index) const
{
    const TSnapshot set = Snapshot();
    if (index < 0 || index >= set.SampleCount)
        return;
    const TLayerData& layer = *set.Slots[index];
    af.AddString(Key(root, "LayerData"), layer.Sample.Filename());
    if (layer.Sample.IsValid())
        layer.Sample.Save(Key(root, "SampleData"), af);
    AddMarker(af, Key(root, "LoopStart"), layer.MissingLoopStart);
    AddMarker(af, Key(root, "LoopEnd"), layer.MissingLoopEnd);
    layer.Parameters.Save(Key(root, "LayerPar"), af);
    af.AddFloat(Key(root, "VelocityMin"), set.Ranges.GetItem(index).Min);
    af.AddFloat(Key(root, "VelocityMax"), set.Ranges.GetItem(index).Max);
}

bool TLayerManager::ImportLayer(std::string_view root, const TAutoFile& af)
{
    if (fSampleCount == MaxLayers)
        return false;
    TLayerRef layer;
    if (std::string fileName; af.GetString(Key(root, "LayerData"), fileName)) {
        layer = LayerFromDocument(Key(root, "SampleData"), af);
        if (!layer)
            layer = LayerFromNamedFile(platform::FindStoredPath(fileName).value_or(""), fileName,
                                       ReadMarker(af, Key(root, "LoopStart")), ReadMarker(af, Key(root, "LoopEnd")));
    }
    if (layer)
        layer->Parameters.Load(Key(root, "LayerPar"), af);
    const TRangeItem range{platform::ClampToUnit(af.FloatOr(Key(root, "VelocityMin"), 0)),
                           platform::ClampToUnit(af.FloatOr(Key(root, "VelocityMax"), 1))};
    const bool added = Append(std::move(layer), range);
    ResetSelections();
    return added;
}

} // namespace kestu::engine
