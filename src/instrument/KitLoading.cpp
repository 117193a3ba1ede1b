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

void ApplyProjectData(TMasterEffect& instrument, const kitfiles::TProjectData& project)
{
    instrument.SetEmbedSamplesInProjectFile(project.EmbedSamplesInProjectFile);
    if (project.NumOutputs != instrument.NumOutputsAsked())
        instrument.ChangeNumOutputs(project.NumOutputs);
    if (project.PitchBendLink >= pbIgnore && project.PitchBendLink <= pb12Tones)
        instrument.SetPitchBendLink(static_cast<TPitchBendLink>(project.PitchBendLink));
    if (project.ModWheelLink >= mwIgnore && project.ModWheelLink <= mwVolume)
        instrument.SetModWheelLink(static_cast<TModWheelLink>(project.ModWheelLink));
}

void ImportMpcProgram(const std::string& fileName, TMasterEffect& instrument)
{
    const kitfiles::TMpcProgram program = kitfiles::ReadMpcProgramPads(fileName);
    instrument.ResetUnlockedPads();
    for (int i = 0; i < PadCount; ++i) {
        engine::TDrumPad& pad = instrument.MutablePads()[i];
        if (pad.IsLocked())
            continue;
        for (const std::string& sampleFile : program[i].SampleFiles)
            instrument.LoadSample(i, sampleFile);
        pad.LayerManager().SetLayerMode(lmLayerTight);
        pad.SetVolume(program[i].Volume);
        pad.SetBalance(std::min(program[i].Balance, 1.0f));
    }
}

/// A sample that came embedded does not keep a folder that only its author has.
void StripMissingSamplePaths(engine::TLayerManager& layers)
{
    for (const engine::TLayerRef& layer : layers.Snapshot().Slots)
        if (layer->Sample.IsValid() && !FileExists(layer->Sample.Filename()))
            layer->Sample.SetFilename(ExtractFileName(layer->Sample.Filename()));
}

void ImportDescribedKit(const std::string& fileName, kitfiles::TDrumKitFormat format, TMasterEffect& instrument)
{
    const TKestuData data = ReadDrumKit(fileName, format, instrument.OnChooseGuruEngine());
    instrument.PrepareFileFinder(fileName);
    instrument.ApplyKitData(data);
    for (int i = 0; i < PadCount; ++i) {
        if (!data.Pads[i].DataIsValid || instrument.MutablePads()[i].IsLocked())
            continue;
        StripMissingSamplePaths(instrument.MutablePads()[i].LayerManager());
        if (format == kitfiles::dfSFZ)
            instrument.MutablePads()[i].LayerManager().CloseVelocityGaps();
    }
}

} // namespace

void TMasterEffect::LoadDrumKit(const std::string& fileName)
{
    const kitfiles::TDrumKitFormat format = kitfiles::GetDrumKitFileType(fileName);
    if (!IsSupportedDrumKitType(format)) {
        if (kitfiles::IsMalformedXmlKit(fileName))
            throw kitfiles::EDamagedFile();
        return;
    }

    fIsDrumKitLoading = true;
    const TScopeGuard done([this] {
        fIsDrumKitLoading = false;
        SamplesChanged();
    });
    if (format == kitfiles::dfMpc)
        ImportMpcProgram(fileName, *this);
    else
        ImportDescribedKit(fileName, format, *this);
    GetGlobals().Options.LastDrumKitDir = ExtractFileDir(fileName);
}

void TMasterEffect::ApplyKitData(const TKestuData& data)
{
    const kitfiles::TDrumKitInfo& info = data.DrumKitInfo;
    if (info.DataIsValid)
        StartSearchesAt(info.FileName);
    TReadyPads newPads = BuildKitPads(*this, data);

    if (data.ProjectData.DataIsValid)
        ApplyProjectData(*this, data.ProjectData);
    if (data.TriggerMap.DataIsValid)
        ApplyTriggerMap(data.TriggerMap);
    if (info.DataIsValid)
        SetDrumKitInfo({info.Loaded, info.FileName, info.KitName});
    SwapInPads(newPads);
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
