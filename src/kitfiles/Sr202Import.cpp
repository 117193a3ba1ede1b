/*
 * Turns an SR202 kit into pads with one layer each. The kit is loaded completely before the first
 * sample is written, so a damaged file leaves nothing on disk. Each mono sample is then encoded as
 * a 16-bit WAV file at its own rate and stored in the kit's samples folder, and the layer refers
 * to the path that the storing returns.
 */
#include "kitfiles/Sr202Import.h"

#include "audio/WaveWriter.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/SamplesFolder.h"
#include "kitfiles/Sr202File.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <algorithm>

namespace kestu::kitfiles {

using namespace platform;

namespace {

TBytes EncodeSr202Sample(const TSr202DrumPad& pad)
{
    // Scales to about -1 to 1: 32767 becomes 0.99998 and -32768 becomes -1.00002.
    std::vector<float> frames(pad.SampleData.size());
    std::transform(pad.SampleData.begin(), pad.SampleData.end(), frames.begin(),
                   [](std::int16_t value) { return static_cast<float>(value) / 32767.5f; });
    auto wave = audio::EncodeAudioFile({.Channels = 1,
                                        .SourceSampleRate = pad.SampleInfo.SampleRate,
                                        .SampleFrames = static_cast<int>(frames.size()),
                                        .Left = frames,
                                        .DestBitDepth = 16,
                                        .DestSampleRate = pad.SampleInfo.SampleRate});
    if (!wave)
        throw EKitFileError("Unable to save all samples.");
    return std::move(*wave);
}

/// The path of the pad's sample, which is written there unless the pad has no usable data.
std::string UnpackSr202Sample(const TSr202DrumPad& pad, const std::string& folder)
{
    const std::string name = PlainFileName(pad.SampleName, "Sample") + ".wav";
    // A sample that is not mono has no data here; its layer still gets the path where a file of
    // that name would be.
    if (pad.SampleData.empty())
        return folder + name;
    // Done only when there is something to write, so a kit without mono samples makes no folder.
    if (!ForceDirectories(folder))
        throw EKitFileError("Sample directory doesn't exist and couldn't be created.");
    // The returned path must be used, as the name may have been numbered or an equal file found.
    return StoreInSamplesFolder(folder, name, EncodeSr202Sample(pad));
}

} // namespace

TKestuData ImportSr202Kit(const std::string& fileName)
{
    TKestuData data;
    TSr202File file;
    file.LoadFromFile(fileName);

    const std::string folder = GetKitSamplesFolder(fileName);
    for (int i = 0; i < shared::PadCount; ++i) {
        const TSr202DrumPad& source = file.DrumKitData().DrumPad[i];
        // A pad without frames is left at its defaults, and the others keep their places.
        if (source.SampleInfo.SampleFrames == 0)
            continue;
        TPadData& pad = data.Pads[i];
        pad.DataIsValid = true;
        pad.PadName = source.SampleName;
        pad.Volume = source.Volume;
        pad.Balance = source.Pan;
        pad.Layers[0].DataIsValid = true;
        pad.Layers[0].SampleFile = UnpackSr202Sample(source, folder);
    }
    data.DrumKitInfo = KitInfoForFile(fileName);
    return data;
}

} // namespace kestu::kitfiles
