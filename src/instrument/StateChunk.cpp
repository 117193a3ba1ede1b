#include "instrument/MasterEffect.h"

#include "audio/AudioIO.h"
#include "engine/PadReads.h"
#include "kitfiles/ContainerKit.h"
#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"
#include "shared/Keys.h"
#include "shared/TextUtils.h"

#include <algorithm>

namespace kestu::instrument {

using shared::IntToString;
using shared::PadCount;
using shared::TAutoFile;

namespace {

constexpr std::string_view MidiMapRoot = "MidiMap";

std::string ChunkPadRoot(int padIndex)
{
    return "Pad" + IntToString(padIndex);
}

/// A kit file is a state too. Other documents, such as options, cells and maps, have none of its keys.
bool HoldsState(const TAutoFile& af)
{
    return kitfiles::HoldsKit(af);
}

/// Saving and restoring both take it from the kit's stored file name, so they agree on what "{DrumKit}" means.
std::string FolderOfKit(const std::string& kitFileName)
{
    return platform::ExtractFilePath(platform::FromStoredPath(kitFileName));
}

/// The finder asks about files that are gone; one that is in its place and cannot be read would be lost unnoticed.
void ReportUnreadableSamples(TMasterEffect& effect, const std::string& padRoot, const TAutoFile& af)
{
    for (int layer = 0; layer < shared::MaxLayers; ++layer) {
        const std::string stored = af.StringOr(shared::Key(padRoot, "LayersSampleFile", layer));
        const std::string fileName = shared::TFileFinder::ExpandDrumKitMacro(platform::FromStoredPath(stored),
                                                                             effect.FileFinder().BaseFilePath());
        if (platform::FileExists(fileName) && !audio::IsValidAudioFile(fileName))
            effect.ReportSampleError(fileName);
    }
}

/// Gives `fallback` for a key that is missing, unreadable or out of range.
template <typename T>
T ReadWithin(const TAutoFile& af, const std::string& key, T lowest, T highest, T fallback)
{
    const int value = af.IntegerOr(key, fallback);
    return value >= lowest && value <= highest ? static_cast<T>(value) : fallback;
}

} // namespace

platform::TBytes TMasterEffect::GetChunk()
{
    // What was asked before the host saves is in what it saves.
    SettleRequests();
    const shared::TEmbedSamples when = shared::GetGlobals().Options.EmbedSamples;
    const bool embed = when == shared::esAlways || (when == shared::esWhenRequired && HasOrphanedSamples());
    fEmbedSamplesInProjectFile = embed;

    TAutoFile af;
    SaveTriggerNoteState(af);
    SaveDrumKitInfo(af);
    // Read back from the document, because the editor may be loading another kit right now.
    SaveAllPadData(af, embed, FolderOfKit(af.StringOr("DrumKitInfoFilename")));
    fMidiManager.Save(MidiMapRoot, af);
    SaveSettings(af, embed);

    platform::TBytes chunk;
    af.SaveToMemoryStream(chunk);
    return chunk;
}

bool TMasterEffect::SetChunk(platform::TByteSpan chunk)
{
    FinishRequests();
    TAutoFile af;
    TDrumKitInfo kit;
    TReadyPads pads;
    TRegions regions;
    TRestoredSettings settings;
    bool orphaned = false;
    bool changesOutputs = false;
    TPadSwapRequest swap;
    std::list<TMessageData> requests;
    // Everything is made ready before anything changes, so that a state whose samples do not all fit changes nothing.
    // Some of them would be lost, and the host's next save would lose them for good.
    try {
        if (!af.LoadFromMemoryStream(chunk) || !HoldsState(af))
            return false;
        kit = LimitedDrumKitInfo(ReadDrumKitInfo(af));
        PrepareFileFinder(platform::FromStoredPath(kit.Filename));
        pads = LoadAllPadData(af);
        regions = ReadTriggerNoteState(af);
        settings = ReadSettings(af);
        orphaned = HasOrphanedSamples(pads);

        for (std::size_t i = 0; i < pads.size(); ++i)
            if (pads[i])
                swap.Pairs[static_cast<std::size_t>(swap.Count++)] = {&fPads[i], pads[i].get()};
        requests.emplace_back(swap);
        // Against the count asked for last, so that of two states restored before the next block the later one decides.
        changesOutputs = TOutputLayout::IsChangeable() && settings.NumOutputs != NumOutputsAsked();
        if (changesOutputs)
            requests.emplace_back(TOutputChangeRequest{settings.NumOutputs, TOutputLayout::HostKind()});
        // Last, as it takes the whole map or leaves the one it had.
        fMidiManager.Load(MidiMapRoot, af);
    } catch (const std::bad_alloc&) {
        throw ENotEnoughMemory("There is not enough memory for the samples of this project. The instrument keeps the "
                               "state that it had.");
    }

    // From here on nothing allocates. The pads come after what was asked before the restore.
    fDrumKitInfo = std::move(kit);
    if (changesOutputs) {
        fLastOutputCountAsked = settings.NumOutputs;
        ++fOutputChangesWaiting;
    }
    CarryOutNow(requests);
    KeepReplacedLayers(swap);
    for (int i = 0; i < PadCount; ++i)
        fPads[i].SetRegion(regions[static_cast<std::size_t>(i)]);
    ApplySettings(settings);
    fOrphanedSamplesExist = orphaned;
    // The host knows that the parameters have changed, and some mark the project as modified when they are told.
    fSampleDisplayNeedsUpdate = true;
    return true;
}

void TMasterEffect::SaveTriggerNoteState(TAutoFile& af) const
{
    for (int i = 0; i < PadCount; ++i) {
        const std::string index = IntToString(i);
        const shared::TPadRegion region = fPads[i].Region();
        af.AddInteger("TriggerPad" + index, region.RootNote);
        af.AddInteger("TriggerChannel" + index, region.Channel);
        af.AddInteger("TriggerLow" + index, region.LowNote);
        af.AddInteger("TriggerHigh" + index, region.HighNote);
        af.AddInteger("TriggerRoot" + index, region.RootNote);
    }
}

TMasterEffect::TRegions TMasterEffect::ReadTriggerNoteState(const TAutoFile& af) const
{
    TRegions regions;
    for (int i = 0; i < PadCount; ++i) {
        // A pad that no note plays has -1; a trigger map may give any byte.
        const auto read = [&](const char* name, int fallback) {
            return ReadWithin<int>(af, name + IntToString(i), -1, UINT8_MAX, fallback);
        };
        shared::TPadRegion region = fPads[i].Region();
        // Early versions saved only the single note.
        if (const int note = read("TriggerPad", -1); note >= 0)
            region = {shared::AnyChannel, note, note, note};
        regions[static_cast<std::size_t>(i)] = {
            read("TriggerChannel", region.Channel), read("TriggerLow", region.LowNote),
            read("TriggerHigh", region.HighNote), read("TriggerRoot", region.RootNote)};
    }
    return regions;
}

void TMasterEffect::SaveDrumKitInfo(TAutoFile& af) const
{
    AddDrumKitInfo(af, DrumKitInfo());
}

void TMasterEffect::AddDrumKitInfo(TAutoFile& af, const TDrumKitInfo& info)
{
    af.AddBoolean("DrumKitInfoLoaded", info.Loaded);
    af.AddString("DrumKitInfoFilename", info.Filename);
    af.AddString("DrumKitInfoKitName", info.KitName);
}

TDrumKitInfo TMasterEffect::ReadDrumKitInfo(const TAutoFile& af)
{
    return {af.BooleanOr("DrumKitInfoLoaded", false), af.StringOr("DrumKitInfoFilename"),
            af.StringOr("DrumKitInfoKitName")};
}

void TMasterEffect::SaveAllPadData(TAutoFile& af, bool embedSamples, const std::string& baseFolder)
{
    const TExtraInfo::TBusyScope busy(fExtraInfo, "Saving pad data");
    const engine::TSaveOptions options{.EmbedSamples = embedSamples, .BaseFolder = baseFolder, .AsUnlocked = true};
    for (int i = 0; i < PadCount; ++i) {
        fPads[i].Save(ChunkPadRoot(i), af, options);
        fExtraInfo.SetPadDone(i);
    }
}

TMasterEffect::TReadyPads TMasterEffect::LoadAllPadData(const TAutoFile& af)
{
    const TExtraInfo::TBusyScope busy(fExtraInfo, "Loading pad data...");
    TReadyPads pads;
    std::array<engine::TPadReads, PadCount> reads;
    // What fails for one pad leaves that pad as it was; the other pads are still worth having.
    const auto forEachPad = [&](const auto& step) {
        for (int i = 0; i < PadCount; ++i) {
            fExtraInfo.SetProgressText("Loading pad " + IntToString(i + 1) + "...");
            fFileFinder.SetCurrentPad(i);
            try {
                step(i, pads[static_cast<std::size_t>(i)]);
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception& error) {
                pads[static_cast<std::size_t>(i)].reset();
                platform::DebugOutput(error.what());
            }
        }
    };

    // The files are found first, in the order of the pads and on this thread, since the finder may ask the user.
    forEachPad([&](int i, std::unique_ptr<engine::TDrumPad>& pad) {
        if (fPads[i].IsLocked())
            return;
        pad = NewScratchPad(fPads[i]);
        pad->FindFiles(ChunkPadRoot(i), af, reads[static_cast<std::size_t>(i)]);
    });
    engine::ReadSideBySide(reads);
    forEachPad([&](int i, std::unique_ptr<engine::TDrumPad>& pad) {
        if (pad && !pad->Load(ChunkPadRoot(i), af, &reads[static_cast<std::size_t>(i)]))
            ReportUnreadableSamples(*this, ChunkPadRoot(i), af);
        fExtraInfo.SetPadDone(i);
    });
    return pads;
}

void TMasterEffect::SaveSettings(TAutoFile& af, bool samplesAreEmbedded) const
{
    af.AddBoolean("PitchMode", fPitchMode);
    // The count asked for, which a host may not have taken yet when it saves.
    af.AddInteger("NumOutputs", NumOutputsAsked());
    af.AddBoolean("EmbedSamplesInProjectFile", samplesAreEmbedded);
    af.AddBoolean("BrowserIsOpen", fBrowserIsVisible);
    af.AddString("TriggerMapFile", fTriggerMapFileName.Get());
    af.AddInteger("PitchBendLink", PitchBendLink());
    af.AddInteger("ModWheelLink", ModWheelLink());
}

TMasterEffect::TRestoredSettings TMasterEffect::ReadSettings(const TAutoFile& af) const
{
    return {af.BooleanOr("PitchMode", fPitchMode),
            af.BooleanOr("BrowserIsOpen", fBrowserIsVisible),
            af.StringOr("TriggerMapFile", fTriggerMapFileName.Get()),
            ReadWithin(af, "PitchBendLink", pbIgnore, pb12Tones, PitchBendLink()),
            ReadWithin(af, "ModWheelLink", mwIgnore, mwVolume, ModWheelLink()),
            af.IntegerOr("NumOutputs", NumOutputsAsked())};
}

void TMasterEffect::ApplySettings(TRestoredSettings& settings)
{
    fPitchMode = settings.PitchMode;
    fBrowserIsVisible = settings.BrowserIsVisible;
    fTriggerMapFileName = std::move(settings.TriggerMapFileName);
    SetPitchBendLink(settings.PitchBendLink);
    SetModWheelLink(settings.ModWheelLink);
}

bool TMasterEffect::HasOrphanedSamples() const
{
    return HasOrphanedSamples(TReadyPads());
}

bool TMasterEffect::HasOrphanedSamples(const TReadyPads& replacing) const
{
    for (std::size_t i = 0; i < replacing.size(); ++i) {
        const engine::TDrumPad& pad = replacing[i] ? *replacing[i] : fPads[i];
        for (const engine::TLayerRef& layer : pad.LayerManager().Snapshot().Slots)
            if (layer->Sample.IsOrphaned())
                return true;
    }
    return false;
}

void TMasterEffect::PrepareFileFinder(const std::string& kitFileName)
{
    fFileFinder.InvalidateSearchParameters();
    AddSearchPaths(fFileFinder);
    StartSearchesAt(kitFileName);
}

void TMasterEffect::StartSearchesAt(const std::string& fileName)
{
    fFileFinder.SetDrumKitFilename(fileName);
    fFileFinder.SetDrumKitName(shared::ExtractFileNameNoExt(fileName));
    fFileFinder.SetBaseFilePath(platform::ExtractFilePath(fileName));
}

void TMasterEffect::AddSearchPaths(shared::TFileFinder& finder)
{
    const shared::TKestuGlobals& globals = shared::GetGlobals();
    if (const std::string project = globals.HostProperties.HostProjectPath.Get(); platform::DirectoryExists(project))
        finder.AddSearchPath(project);
    for (const auto* folders : {&globals.Options.DrumKitDirs, &globals.Options.SampleDirs})
        for (const shared::TTextInfo& folder : folders->Get())
            finder.AddSearchPath(folder.Info);
}

} // namespace kestu::instrument
