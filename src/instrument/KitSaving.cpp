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

/// A layer's sample with the file that it is to refer to, and the name that it is to take with that file.
struct TSampleLink {
    std::shared_ptr<audio::TAbSampleClass> Sample;
    audio::TSampleOrigin Origin;
    std::string SampleName;
    bool WasOrphaned = false;
};

/// Fills the samples folder of a kit or cell, points the description there and answers where each sample went, once
/// for each sample.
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
    std::set<const audio::TAbSampleClass*> linked;
    for (const kitfiles::TPadData& pad : data.Pads)
        for (const kitfiles::TLayerRecord& layer : pad.Layers)
            if (layer.DataIsValid && linked.insert(layer.SampleClass.get()).second)
                // The samples folder now holds every sample's very frames, bar a missing layer's.
                links.push_back({layer.SampleClass,
                                 {layer.SampleFile, FileStamp(layer.SampleFile)},
                                 ExtractFileName(layer.SampleFile),
                                 orphans.contains(layer.SampleClass.get())});
    return links;
}

engine::TSampleFiles FilesOf(const std::vector<TSampleLink>& links)
{
    engine::TSampleFiles files;
    for (const TSampleLink& link : links)
        files.emplace(link.Sample.get(), link.Origin.FileName);
    return files;
}

/// Once what names the files is written: it moves what is ready, and allocates nothing.
void PointAtFiles(std::vector<TSampleLink>& links) noexcept
{
    for (TSampleLink& link : links) {
        link.Sample->SetOrigin(std::move(link.Origin));
        link.Sample->SetSampleName(std::move(link.SampleName));
    }
}

bool HoldsOrphanedSample(const engine::TDrumPad& pad)
{
    const auto slots = pad.LayerManager().Snapshot().Slots;
    return std::any_of(slots.begin(), slots.end(),
                       [](const engine::TLayerRef& layer) { return layer->Sample.IsOrphaned(); });
}

/// Runs a save, telling the user when memory runs out. What it wrote is taken back before the message goes out.
template <typename TSave>
void SaveOrRefuse(TSave save)
{
    try {
        save();
    } catch (const std::bad_alloc&) {
        throw ENotEnoughMemory("There is not enough memory to save this. Nothing has changed.");
    }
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
    // What waits for a block that may not come is part of the kit.
    SettleRequests();
    SaveOrRefuse([&] {
        TDrumKitInfo info = LimitedDrumKitInfo({true, fileName, ExtractFileNameNoExt(fileName)});
        WriteKitFile(fileName, info, nullptr);
        fDrumKitInfo = std::move(info);
        InvalidateDisplay();
    });
}

void TMasterEffect::WriteKitFile(const std::string& fileName, const TDrumKitInfo& info,
                                 const engine::TSampleFiles* sampleFiles) const
{
    TAutoFile document;
    AddDrumKitInfo(document, info);
    for (int i = 0; i < PadCount; ++i)
        // Where the samples have files of their own now, none is orphaned.
        fPads[i].Save(kitfiles::PadKeyPrefix(i), document,
                      {.EmbedSamples = !sampleFiles && HoldsOrphanedSample(fPads[i]),
                       .BaseFolder = ExtractFilePath(fileName),
                       .AsUnlocked = true,
                       .SampleFiles = sampleFiles});
    document.SaveToFile(fileName);
}

void TMasterEffect::SaveDrumKitPlusSamples(const std::string& fileName)
{
    SettleRequests();
    SaveOrRefuse([&] {
        TKestuData data;
        CollectKitData(data);
        kitfiles::TSamplesGathering gathering(fileName);
        std::vector<TSampleLink> links = GatherSamples(gathering, data);
        TDrumKitInfo info = LimitedDrumKitInfo({true, fileName, ExtractFileNameNoExt(fileName)});
        const engine::TSampleFiles files = FilesOf(links);
        WriteKitFile(fileName, info, &files);

        // The kit is written: from here on nothing may fail.
        gathering.Keep();
        PointAtFiles(links);
        fDrumKitInfo = std::move(info);
        NoteSamplesChanged();
    });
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
    SaveOrRefuse([&] {
        if (DirectoryExists(kitfiles::GetKitSamplesFolder(fileName)))
            return ExportCellPlusSamples(fileName, padIndex);
        const engine::TDrumPad* pad = FindPad(padIndex);
        if (!pad)
            return;
        // A cell only names files, and a file of that name would give another sound.
        if (HoldsOrphanedSample(*pad))
            throw kitfiles::EKitFileError("Some samples have no file. Export the cell with its samples first.");
        SaveCellXml(fileName, DescribePad(*pad, padIndex));
    });
}

void TMasterEffect::ExportCellPlusSamples(const std::string& fileName, int padIndex)
{
    SaveOrRefuse([&] {
        if (!FindPad(padIndex))
            return;
        TKestuData data;
        CollectPadData(padIndex, data.Pads[0]);
        kitfiles::TSamplesGathering gathering(fileName);
        std::vector<TSampleLink> links = GatherSamples(gathering, data);
        std::erase_if(links, [](const TSampleLink& link) { return !link.WasOrphaned; });
        SaveCellXml(fileName, data.Pads[0]);

        // The cell is written: from here on nothing may fail.
        gathering.Keep();
        PointAtFiles(links);
        NoteSamplesChanged();
    });
}

} // namespace kestu::instrument
