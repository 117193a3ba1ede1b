/*
 * Cuts a loop into slices and puts each on a pad of its own. The loop is read whole, mixed to mono
 * only for finding the slices, and then cut from its original channels into scratch pads. These
 * replace the instrument's pads together at the end.
 */
#include "instrument/MasterEffect.h"

#include "audio/BeatAnalyser.h"
#include "shared/FileUtils.h"
#include "shared/TextUtils.h"

namespace kestu::instrument {

using namespace shared;

namespace {

bool ReadLoop(audio::TAbSampleClass& loop, const std::string& fileName)
{
    try {
        return loop.LoadSample(fileName);
    } catch (const std::exception&) {
        // A loop that does not fit in memory is told of as one that cannot be read.
        return false;
    }
}

audio::TSliceData FindPadSlices(const audio::TAbSampleClass& loop)
{
    // The analyser takes one channel, so a stereo loop is averaged: 0.8 and 0.4 give 0.6. The loop
    // itself is left as it is.
    std::vector<float> mono(loop.LeftBuffer().begin(), loop.LeftBuffer().end());
    if (loop.ChannelCount() == 2)
        for (std::size_t i = 0; i < mono.size(); ++i)
            mono[i] = (mono[i] + loop.RightBuffer()[i]) * 0.5f;

    audio::TBeatAnalyser analyser;
    analyser.SetRequiredSlices(PadCount);
    analyser.AutoSlice_BeatFinder(mono);
    return analyser.SliceData();
}

/// No file of that name exists, so the slice counts as orphaned until it is saved.
void NameSlice(engine::TLayerData& layer, const std::string& loopFile, int number)
{
    // For a loop "Break.wav", number 3 gives the name "Break Slice03" and the file "Break
    // Slice03.wav", without a folder.
    const std::string name = ExtractFileNameNoExt(loopFile) + " Slice" + IntToStrZeroPad(number, 2);
    layer.Sample.SetSampleName(name);
    layer.Sample.SetFilename(name + ".wav");
}

} // namespace

void TMasterEffect::ImportLoop_AutoSlice(const std::string& fileName)
{
    StopPreview();
    audio::TAbSampleClass loop(SampleRate());
    if (!ReadLoop(loop, fileName)) {
        ReportSampleError(fileName);
        return;
    }

    const audio::TSliceData slices = FindPadSlices(loop);
    TReadyPads ready;
    // The analyser may find fewer slices than there are pads; the pads beyond them keep a null
    // entry in ready. A slice belongs to the pad of its own index, so a locked pad drops its slice
    // and does not pass it on to the next pad.
    for (int i = 0; i < std::min(PadCount, slices.NumberOfSlices); ++i) {
        if (fPads[i].IsLocked())
            continue;
        auto& pad = ready[static_cast<std::size_t>(i)];
        pad = NewScratchPad(fPads[i]);
        if (pad->LayerManager().LoadFromSample(loop, slices.SlicePositions[i], slices.SliceLengths[i])) {
            const engine::TLayerRef layer = pad->LayerManager().GetLayerData(0);
            NameSlice(*layer, fileName, i + 1);
            layer->Parameters.IsNormalised = false;
            pad->SetPadName("Slice " + std::to_string(i + 1));
        }
    }
    // Up to here only scratch pads have been filled, so an exception thrown while slicing leaves
    // the instrument's pads in place.
    SwapInPads(ready);
    SamplesChanged();
}

} // namespace kestu::instrument
