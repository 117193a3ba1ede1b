/*
 * Changes the samples that a pad's layers hold. Loads and replacements are read on the calling
 * thread and go through Request; the two Take methods put them in place when the request is
 * carried out and raise fSamplesArrived, which FinishRequests turns into a call of SamplesChanged.
 * Deleting, resetting and saving bypass the queue and call SamplesChanged themselves.
 */
#include "instrument/MasterEffect.h"

#include "audio/AudioIO.h"
#include "engine/LayerSources.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"

#include <algorithm>
#include <set>
#include <span>

namespace kestu::instrument {

using engine::TDrumPad;
using namespace platform;

namespace {

/// Readers tell of some damage by raising; a sample that cannot be had is null.
engine::TLayerRef ReadLayer(const std::string& fileName)
{
    try {
        return engine::LayerFromFile(fileName);
    } catch (const std::exception&) {
        // Running out of memory while reading ends here too, so LoadSamples reports the file and
        // goes on with the next.
        return nullptr;
    }
}

/// The nearest audio file after (step 1) or before (step -1) a file in its folder; empty when there is none.
std::string NeighbouringAudioFile(const std::string& fileName, int step)
{
    const std::string folder = ExtractFileDir(fileName);
    std::vector<std::string> names = shared::ListFiles(folder, "*.*");
    if (step < 0)
        std::reverse(names.begin(), names.end());

    // On Windows a layer keeps the letter case that its kit used, which need not be the folder's.
    const std::string ownName = FoldCase(ExtractFileName(fileName));
    // The names are compared first, so that IsSameFile is asked only about a likely match.
    const auto start = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return FoldCase(name) == ownName && IsSameFile(JoinPath(folder, name), fileName);
    });
    if (start == names.end())
        return {};
    // Starts past the file itself and does not wrap round. If the folder lists a.wav, b.txt,
    // c.wav, step -1 from c.wav searches the reversed list, passes over b.txt and gives a.wav;
    // from a.wav it gives nothing.
    const auto found = std::find_if(start + 1, names.end(), [&](const std::string& name) {
        return audio::IsValidAudioFile(JoinPath(folder, name));
    });
    return found == names.end() ? std::string() : JoinPath(folder, *found);
}

} // namespace

void TMasterEffect::LoadSample(int padIndex, const std::string& fileName)
{
    LoadSamples(padIndex, {fileName});
}

void TMasterEffect::LoadSamples(int padIndex, const std::vector<std::string>& fileNames)
{
    TDrumPad* pad = FindPad(padIndex);
    if (!pad || fileNames.empty())
        return;

    StopPreview();
    // A file that would find no free slot, counting those that loads still waiting will fill, is not even read.
    const int taken = pad->LayerManager().SampleCount() + WaitingLoadsOf(padIndex);
    // Were MaxLayers 8, with 3 samples held and 2 loads waiting, only the first 3 files would be
    // read. The floor of 0 matters because a negative number would become a huge unsigned one.
    const auto room = static_cast<std::size_t>(std::max(shared::MaxLayers - taken, 0));
    for (const std::string& fileName : std::span(fileNames).first(std::min(room, fileNames.size()))) {
        if (engine::TLayerRef layer = ReadLayer(fileName))
            Request(TLoadSampleRequest{padIndex, fileName, std::move(layer)});
        else
            ReportSampleError(fileName);
    }
    if (pad->PadName().empty())
        pad->SetPadName(PadNameFromFile(fileNames.front()));
}

void TMasterEffect::ReplaceSample(int padIndex, int layer, const std::string& fileName)
{
    if (!FindPad(padIndex) || layer < 0 || layer >= shared::MaxLayers || !FileExists(fileName))
        return;
    // The pad name is built here as well, so that carrying out the request only has to swap it in,
    // even on the audio thread.
    if (engine::TLayerRef newLayer = ReadLayer(fileName))
        Request(TReplaceSampleRequest{padIndex, layer, fileName, std::move(newLayer),
                                      TDrumPad::MakeName(PadNameFromFile(fileName))});
    else
        ReportSampleError(fileName);
}

void TMasterEffect::LoadNextSample(int padIndex, int layer)
{
    LoadNeighbouringSample(padIndex, layer, 1);
}

void TMasterEffect::LoadPrevSample(int padIndex, int layer)
{
    LoadNeighbouringSample(padIndex, layer, -1);
}

void TMasterEffect::LoadNeighbouringSample(int padIndex, int layer, int step)
{
    // From the sample that waits to replace the layer's, when one does, so that each press moves on one file.
    std::string current = WaitingFileOf(padIndex, layer);
    if (current.empty())
        if (const engine::TLayerRef held = FindLayer(padIndex, layer))
            current = held->Sample.Filename();
    if (!current.empty() && FileExists(current))
        ReplaceSample(padIndex, layer, NeighbouringAudioFile(current, step));
}

void TMasterEffect::TakeLoadedSample(TLoadSampleRequest& load)
{
    if (TDrumPad* pad = FindPad(load.PadIndex))
        pad->LayerManager().TakeLayer(load.Layer);
    // This may run on the audio thread at the end of a block, so it leaves only a flag; the work
    // of SamplesChanged waits for FinishRequests.
    fSamplesArrived = true;
}

void TMasterEffect::TakeReplacingSample(TReplaceSampleRequest& replace)
{
    // An empty slot's index adds a layer, as a load would.
    TDrumPad* pad = FindPad(replace.PadIndex);
    if (!pad || !pad->LayerManager().TakeLayerAt(replace.Layer, replace.NewLayer))
        return;
    // Counted after the layer has gone in, so a sample put into an empty pad names it too. The old
    // name stays in the request and is freed with it.
    if (pad->LayerManager().SampleCount() == 1 && !pad->CustomName())
        pad->SwapPadName(replace.PadName);
    fSamplesArrived = true;
}

void TMasterEffect::DeleteSample(int padIndex, int layer)
{
    // Finding a layer also vouches for padIndex, which then indexes fPads without a further check.
    if (const engine::TLayerRef doomed = FindLayer(padIndex, layer); doomed && !doomed->IsEmpty())
        fPads[padIndex].DeleteLayer(layer);
    SamplesChanged();
}

void TMasterEffect::ResetPad(int padIndex)
{
    if (TDrumPad* pad = FindPad(padIndex))
        pad->ResetParameters();
    SamplesChanged();
}

void TMasterEffect::RenamePad(int padIndex, const std::string& name)
{
    TDrumPad* pad = FindPad(padIndex);
    if (!pad)
        return;
    pad->SetPadName(name);
    // Keeps TakeReplacingSample from putting a file's name over the one given here.
    pad->SetCustomName(true);
    InvalidateDisplay();
}

bool TMasterEffect::SaveSample(int padIndex, int layer, const std::string& fileName)
{
    const engine::TLayerRef saved = FindLayer(padIndex, layer);
    if (!saved || !saved->Sample.IsValid() || !saved->Sample.SaveSample(fileName))
        return false;
    // The sample takes the new name and file only once the write has succeeded; after a failure it
    // still refers to its former ones.
    saved->Sample.SetSampleName(ExtractFileName(fileName));
    saved->Sample.SetFileOfFrames(fileName);
    SamplesChanged();
    return true;
}

std::string TMasterEffect::MakeUniqueSampleName(std::string name) const
{
    std::set<std::string> taken;
    for (const TDrumPad& pad : fPads)
        for (const engine::TLayerRef& layer : pad.LayerManager().Snapshot().Slots)
            if (layer->Sample.IsValid())
                taken.insert(ExtractFileName(layer->Sample.SampleName()));

    // Folders are left out on both sides, so equal file names from different folders clash. A free
    // name comes back unchanged.
    while (taken.contains(ExtractFileName(name)))
        name = shared::IncrementFileNameNumber(name, 2);
    return name;
}

} // namespace kestu::instrument
