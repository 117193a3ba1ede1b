// A layer set, and single layers, as keys of a document.

#include "engine/LayerManager.h"

#include "engine/Clamp.h"
#include "engine/LayerSources.h"
#include "engine/Slots.h"
#include "platform/system/Paths.h"
#include "shared/FileFinder.h"
#include "shared/KestuGlobals.h"
#include "shared/Keys.h"

namespace kestu::engine {
using namespace shared;
namespace {

void SaveSlot(std::string_view root, int index, const TLayerData& layer, TAutoFile& af, const TSaveOptions& options)
{
    const std::string fileName = layer.Sample.Filename();
    std::string kitRelative = fileName;
    TFileFinder::MakePathRelative(kitRelative, options.BaseFolder);
    af.AddString(Key(root, "SampleFile", index), kitRelative);
    const std::string projectFolder = GetGlobals().HostProperties.HostProjectPath.Get();
    af.AddString(Key(root, "SampleFile_ProjectRelative", index),
                 platform::ToStoredPath(platform::ExtractRelativePath(projectFolder, fileName)));
    if (options.EmbedSamples)
        layer.Sample.Save(Key(root, "SampleData", index), af);
    af.AddInteger(Key(root, "LoopStart", index), layer.Sample.LoopStart());
    af.AddInteger(Key(root, "LoopEnd", index), layer.Sample.LoopEnd());
    layer.Parameters.Save(Key(root, "LayerPar", index), af);
}

TLayerRef LayerFromNamedFile(std::string_view root, int index, const TAutoFile& af, TFileFinder* finder)
{
    std::string fileName = af.StringOr(Key(root, "SampleFile", index));
    if (fileName.empty())
        return nullptr;
    if (finder) {
        finder->SetCurrentLayer(index);
        if (!finder->FileFound(fileName))
            return nullptr;
    }

    TLayerRef layer = LayerFromFile(fileName);
    if (layer) {
        audio::TAbSampleClass& sample = layer->Sample;
        sample.SetLoopStart(af.IntegerOr(Key(root, "LoopStart", index), sample.LoopStart()));
        sample.SetLoopEnd(af.IntegerOr(Key(root, "LoopEnd", index), sample.LoopEnd()));
    }
    return layer;
}

/// Moves the empty slots that lie between layers to the end. The ranges and the current layer follow their slots.
void CloseHoles(TLayerManager::TSnapshot& set)
{
    set.SampleCount = 0;
    for (int i = MaxLayers - 1; i >= 0; --i) {
        if (set.Slots[i]->Sample.IsValid()) {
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

bool TLayerManager::Load(std::string_view root, const TAutoFile& af)
{
    TSnapshot set = Snapshot();
    set.Ranges.Load(root, af);
    const bool embedded = af.BooleanOr(Key(root, "SampleDataEmbeded"), false);
    bool complete = true;
    for (int i = 0; i < MaxLayers; ++i) {
        if (!af.Contains(Key(root, "SampleFile", i)))
            continue;
        TLayerRef layer =
            embedded ? LayerFromDocument(Key(root, "SampleData", i), af) : LayerFromNamedFile(root, i, af, fFileFinder);
        if (layer) {
            InheritParameters(*layer, *set.Slots[i]);
            layer->Parameters.Load(Key(root, "LayerPar", i), af);
        } else {
            layer = std::make_shared<TLayerData>();
            set.Ranges.SetItem(i, {});
            complete = false;
        }
        set.Slots[i] = std::move(layer);
    }

    // Early versions called the current layer "SelectedSample".
    for (const std::string_view name : {"SelectedSample", "LayerIndex"})
        if (const int index = af.IntegerOr(Key(root, name), -1);
            IsSlotIndex(index) && set.Slots[index]->Sample.IsValid())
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
    layer.Sample.Save(Key(root, "SampleData"), af);
    layer.Parameters.Save(Key(root, "LayerPar"), af);
    af.AddFloat(Key(root, "VelocityMin"), set.Ranges.GetItem(index).Min);
    af.AddFloat(Key(root, "VelocityMax"), set.Ranges.GetItem(index).Max);
}

bool TLayerManager::ImportLayer(std::string_view root, const TAutoFile& af)
{
    if (fSampleCount == MaxLayers)
        return false;
    TLayerRef layer = af.Contains(Key(root, "LayerData")) ? LayerFromDocument(Key(root, "SampleData"), af) : nullptr;
    if (layer)
        layer->Parameters.Load(Key(root, "LayerPar"), af);
    const TRangeItem range{ClampToUnit(af.FloatOr(Key(root, "VelocityMin"), 0)),
                           ClampToUnit(af.FloatOr(Key(root, "VelocityMax"), 1))};
    const bool added = Append(std::move(layer), range);
    ResetSelections();
    return added;
}

} // namespace kestu::engine
