#include "instrument/MasterEffect.h"

#include "instrument/PadRecords.h"
#include "kitfiles/ContainerKit.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/SamplesFolder.h"
#include "kitfiles/SfzExport.h"
#include "kitfiles/XmlKit.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"

#include <algorithm>
#include <set>

namespace kestu::instrument {

using namespace platform;
using namespace shared;
using kitfiles::TKestuData;

namespace {

/// A layer's sample with the file that it is to refer to.
struct TSampleLink {
    std::shared_ptr<audio::TAbSampleClass> Sample;
    audio::TSampleOrigin Origin;
    bool WasOrphaned = false;
};

/// Fills the samples folder of a kit or cell, points the description there and answers where each sample went.
std::vector<TSampleLink> GatherSamples(kitfiles::TSamplesGathering& gathering, TKestuData& data)
{
    // A file that is about to be written may take the name that an orphan has lost.
    std::set<const audio::TAbSampleClass*> orphans;
    for (const kitfiles::TPadData& pad : data.Pads)
        for (const kitfiles::TLayerRecord& layer : pad.Layers)
            if (layer.DataIsValid && layer.SampleClass->IsOrphaned())
                orphans.insert(layer.SampleClass.get());
    if (!gathering.Collect(data))
        throw kitfiles::EKitFileError("Unable to save all samples.");

    std::vector<TSampleLink> links;
    for (const kitfiles::TPadData& pad : data.Pads)
        for (const kitfiles::TLayerRecord& layer : pad.Layers)
            if (layer.DataIsValid)
                // The samples folder now holds every sample's very frames, bar a missing layer's.
                links.push_back({layer.SampleClass,
                                 {layer.SampleFile, FileStamp(layer.SampleFile)},
                                 orphans.contains(layer.SampleClass.get())});
    return links;
}

/// Doing it again undoes it.
void SwapFileNames(std::vector<TSampleLink>& links)
{
    for (TSampleLink& link : links) {
        audio::TSampleOrigin old = link.Sample->Origin();
        link.Sample->SetOrigin(link.Origin);
        link.Origin = std::move(old);
    }
}

void NameSampleAfterFile(audio::TAbSampleClass& sample)
{
    sample.SetSampleName(ExtractFileName(sample.Filename()));
}

bool HoldsOrphanedSample(const engine::TDrumPad& pad)
{
    const auto slots = pad.LayerManager().Snapshot().Slots;
    return std::any_of(slots.begin(), slots.end(),
                       [](const engine::TLayerRef& layer) { return layer->Sample.IsOrphaned(); });
}

} // namespace

void TMasterEffect::CollectKitData(TKestuData& data) const
{
    data.ProjectData = {.DataIsValid = true,
                        .PitchMode = fPitchMode,
                        .NumOutputs = NumOutputs(),
                        .EmbedSamplesInProjectFile = fEmbedSamplesInProjectFile,
                        .PitchBendLink = PitchBendLink(),
                        .ModWheelLink = ModWheelLink()};
    data.TriggerMap = CollectTriggerMap();
    const TDrumKitInfo info = DrumKitInfo();
    data.DrumKitInfo = {.DataIsValid = true, .FileName = info.Filename, .KitName = info.KitName, .Loaded = info.Loaded};
    for (int i = 0; i < PadCount; ++i)
        CollectPadData(i, data.Pads[i]);
}

void TMasterEffect::CollectPadData(int padIndex, kitfiles::TPadData& padData) const
{
    if (const engine::TDrumPad* pad = FindPad(padIndex))
        padData = DescribePad(*pad, padIndex);
}

void TMasterEffect::SaveDrumKitSimple(const std::string& fileName)
{
    SettleRequests();
    const TDrumKitInfo oldInfo = DrumKitInfo();
    SetDrumKitInfo({true, fileName, ExtractFileNameNoExt(fileName)});
    try {
        TAutoFile document;
        SaveDrumKitInfo(document);
        for (int i = 0; i < PadCount; ++i)
            fPads[i].Save(kitfiles::PadKeyPrefix(i), document,
                          {.EmbedSamples = HoldsOrphanedSample(fPads[i]),
                           .BaseFolder = ExtractFilePath(fileName),
                           .AsUnlocked = true});
        document.SaveToFile(fileName);
    } catch (...) {
        SetDrumKitInfo(oldInfo);
        throw;
    }
    InvalidateDisplay();
}

void TMasterEffect::SaveDrumKitPlusSamples(const std::string& fileName)
{
    SettleRequests();
    TKestuData data;
    CollectKitData(data);
    kitfiles::TSamplesGathering gathering(fileName);
    std::vector<TSampleLink> links = GatherSamples(gathering, data);

    SwapFileNames(links);
    try {
        SaveDrumKitSimple(fileName);
    } catch (...) {
        SwapFileNames(links);
        throw;
    }
    gathering.Keep();
    for (const TSampleLink& link : links)
        NameSampleAfterFile(*link.Sample);
    SamplesChanged();
}

void TMasterEffect::ExportDrumKit(const std::string& fileName, kitfiles::TDrumKitFormat kitFormat) const
{
    if (kitFormat != kitfiles::dfSFZ)
        return;
    if (HasOrphanedSamples())
        throw kitfiles::EKitFileError("Some samples have no file. Save the kit with its samples first.");
    TKestuData data;
    CollectKitData(data);
    ExportSfzKit(fileName, data);
}

void TMasterEffect::ExportCell(const std::string& fileName, int padIndex)
{
    if (DirectoryExists(kitfiles::GetKitSamplesFolder(fileName)))
        return ExportCellPlusSamples(fileName, padIndex);
    const engine::TDrumPad* pad = FindPad(padIndex);
    if (!pad)
        return;
    // A cell only names files, and a file of that name would give another sound.
    if (HoldsOrphanedSample(*pad))
        throw kitfiles::EKitFileError("Some samples have no file. Export the cell with its samples first.");
    SaveCellXml(fileName, DescribePad(*pad, padIndex));
}

void TMasterEffect::ExportCellPlusSamples(const std::string& fileName, int padIndex)
{
    if (!FindPad(padIndex))
        return;
    TKestuData data;
    CollectPadData(padIndex, data.Pads[0]);
    kitfiles::TSamplesGathering gathering(fileName);
    const std::vector<TSampleLink> links = GatherSamples(gathering, data);
    SaveCellXml(fileName, data.Pads[0]);
    gathering.Keep();

    for (const TSampleLink& link : links) {
        if (link.WasOrphaned) {
            link.Sample->SetOrigin(link.Origin);
            NameSampleAfterFile(*link.Sample);
        }
    }
    SamplesChanged();
}

} // namespace kestu::instrument
