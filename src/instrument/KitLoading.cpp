#include "instrument/MasterEffect.h"

#include "engine/PadReads.h"
#include "instrument/PadRecords.h"
#include "kitfiles/ContainerKit.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/KitReader.h"
#include "kitfiles/MpcProgram.h"
#include "kitfiles/XmlKit.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"
#include "shared/ScopeGuard.h"

namespace kestu::instrument {

using namespace platform;
using namespace shared;
using kitfiles::TKestuData;

namespace {

/// Null where the kit leaves a pad alone.
TMasterEffect::TReadyPads BuildKitPads(TMasterEffect& instrument, const TKestuData& data)
{
    const TExtraInfo::TBusyScope busy(instrument.ExtraInfo(), "Loading drum kit...");
    const auto isLoaded = [&](int i) { return data.Pads[i].DataIsValid && !instrument.MutablePads()[i].IsLocked(); };
    std::array<engine::TPadReads, PadCount> reads;
    // The files are found first, in the order of the pads and on this thread, since the finder may ask the user.
    for (int i = 0; i < PadCount; ++i) {
        instrument.ExtraInfo().SetProgressText("Loading pad " + std::to_string(i + 1) + "...");
        if (isLoaded(i))
            FindKitPadFiles(instrument, i, data.Pads[i], reads[i]);
    }
    engine::ReadSideBySide(reads);
    TMasterEffect::TReadyPads pads;
    for (int i = 0; i < PadCount; ++i) {
        instrument.ExtraInfo().SetProgressText("Loading pad " + std::to_string(i + 1) + "...");
        if (isLoaded(i))
            pads[i] = BuildKitPad(instrument, i, data.Pads[i], reads[i]);
        instrument.ExtraInfo().SetPadDone(i);
    }
    return pads;
}

/// All of the project data but the output count, which ApplyPreparedKit asks for first.
void ApplyProjectSettings(TMasterEffect& instrument, const kitfiles::TProjectData& project)
{
    instrument.SetEmbedSamplesInProjectFile(project.EmbedSamplesInProjectFile);
    if (project.PitchBendLink >= pbIgnore && project.PitchBendLink <= pb12Tones)
        instrument.SetPitchBendLink(static_cast<TPitchBendLink>(project.PitchBendLink));
    if (project.ModWheelLink >= mwIgnore && project.ModWheelLink <= mwVolume)
        instrument.SetModWheelLink(static_cast<TModWheelLink>(project.ModWheelLink));
}

/// The MPC1000 importer fills the pads itself, from the program's list of files.
TMasterEffect::TReadyPads BuildMpcPads(TMasterEffect& instrument, const std::string& fileName)
{
    const kitfiles::TMpcProgram program = kitfiles::ReadMpcProgramPads(fileName);
    TMasterEffect::TReadyPads pads;
    for (int i = 0; i < PadCount; ++i) {
        const engine::TDrumPad& old = instrument.Pads()[i];
        if (old.IsLocked())
            continue;
        auto pad = instrument.NewScratchPad(old);
        for (const std::string& sampleFile : program[i].SampleFiles)
            if (pad->LayerManager().SampleCount() < shared::MaxLayers && !pad->LayerManager().LoadSample(sampleFile))
                instrument.ReportSampleError(sampleFile);
        if (!program[i].SampleFiles.empty())
            pad->SetPadName(PadNameFromFile(program[i].SampleFiles.front()));
        pad->LayerManager().SetLayerMode(lmLayerTight);
        pad->SetVolume(program[i].Volume);
        pad->SetBalance(std::min(program[i].Balance, 1.0f));
        pads[static_cast<std::size_t>(i)] = std::move(pad);
    }
    return pads;
}

/// A sample that came embedded does not keep a folder that only its author has.
void StripMissingSamplePaths(engine::TLayerManager& layers)
{
    for (const engine::TLayerRef& layer : layers.Snapshot().Slots)
        if (layer->Sample.IsValid() && !FileExists(layer->Sample.Filename()))
            layer->Sample.SetFilename(ExtractFileName(layer->Sample.Filename()));
}

} // namespace

TMasterEffect::TPreparedKit TMasterEffect::PrepareKit(const TKestuData& data)
{
    const kitfiles::TDrumKitInfo& info = data.DrumKitInfo;
    if (info.DataIsValid)
        StartSearchesAt(info.FileName);
    TPreparedKit kit{.Pads = BuildKitPads(*this, data)};
    if (data.ProjectData.DataIsValid)
        kit.ProjectData = data.ProjectData;
    if (data.TriggerMap.DataIsValid) {
        kit.TriggerMap = data.TriggerMap;
        kit.TriggerMapName = StoredTriggerMapName(data.TriggerMap);
    }
    if (info.DataIsValid)
        kit.DrumKitInfo = LimitedDrumKitInfo({info.Loaded, info.FileName, info.KitName});
    return kit;
}

void TMasterEffect::ApplyPreparedKit(TPreparedKit& kit)
{
    // What may allocate comes first; the rest only sets and moves what is ready.
    if (kit.ProjectData && kit.ProjectData->NumOutputs != NumOutputsAsked())
        ChangeNumOutputs(kit.ProjectData->NumOutputs);
    SwapInPads(kit.Pads);
    if (kit.ProjectData)
        ApplyProjectSettings(*this, *kit.ProjectData);
    if (kit.TriggerMap)
        SetMappedRegions(*kit.TriggerMap, std::move(kit.TriggerMapName));
    if (kit.DrumKitInfo)
        fDrumKitInfo = std::move(*kit.DrumKitInfo);
}

void TMasterEffect::LoadDrumKit(const std::string& fileName)
{
    try {
        LoadSupportedDrumKit(fileName);
    } catch (const std::bad_alloc&) {
        throw ENotEnoughMemory("There is not enough memory for the samples of this kit. The instrument keeps the kit "
                               "that it had.");
    }
}

void TMasterEffect::LoadSupportedDrumKit(const std::string& fileName)
{
    const kitfiles::TDrumKitFormat format = kitfiles::GetDrumKitFileType(fileName);
    if (!IsSupportedDrumKitType(format)) {
        if (kitfiles::IsMalformedXmlKit(fileName))
            throw kitfiles::EDamagedFile();
        return;
    }

    std::string folder = ExtractFileDir(fileName);
    fIsDrumKitLoading = true;
    // Only this runs on the way out: a load that fails has changed nothing else.
    const TScopeGuard done([this]() noexcept { fIsDrumKitLoading = false; });
    if (format == kitfiles::dfMpc) {
        TReadyPads pads = BuildMpcPads(*this, fileName);
        SwapInPads(pads);
        FinishReset();
    } else {
        const TKestuData data = ReadDrumKit(fileName, format, OnChooseGuruEngine());
        PrepareFileFinder(fileName);
        TPreparedKit kit = PrepareKit(data);
        for (const std::unique_ptr<engine::TDrumPad>& pad : kit.Pads) {
            if (!pad)
                continue;
            StripMissingSamplePaths(pad->LayerManager());
            if (format == kitfiles::dfSFZ)
                pad->LayerManager().CloseVelocityGaps();
        }
        ApplyPreparedKit(kit);
    }
    // From here on nothing may fail: the kit has changed.
    GetGlobals().Options.LastDrumKitDir = std::move(folder);
    NoteSamplesChanged();
}

void TMasterEffect::ApplyKitData(const TKestuData& data)
{
    TPreparedKit kit = PrepareKit(data);
    ApplyPreparedKit(kit);
}

void TMasterEffect::ImportCell(const std::string& fileName, int padIndex)
{
    if (!FindPad(padIndex))
        return;
    const kitfiles::TCellFileType type = kitfiles::GetCellFileType(fileName);
    // An empty, cut or foreign ".cel" is no cell of either kind, and so is as damaged as such a ".pad".
    if (type == kitfiles::cfNotACell)
        throw kitfiles::EDamagedFile();
    StartSearchesAt(fileName);
    if (type == kitfiles::cfXml) {
        ApplyPadDataToPad(*this, padIndex, kitfiles::LoadCellXml(fileName));
    } else if (type == kitfiles::cfContainer) {
        fFileFinder.SetCurrentPad(padIndex);
        RefillPad(fPads[padIndex], kitfiles::CellKeyPrefix, kitfiles::LoadCellAutoFile(fileName));
    }
    SamplesChanged();
}

} // namespace kestu::instrument
