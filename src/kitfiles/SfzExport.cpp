#include "kitfiles/SfzExport.h"

#include "kitfiles/Decibels.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/SfzParser.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"
#include "shared/TextUtils.h"

#include <algorithm>
#include <array>

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

constexpr int FirstSfzKey = 36;

int SfzVelocity(float velocity)
{
    return std::clamp(Trunc(velocity * 128.0f), 0, 127);
}

struct TSfzVelocities {
    int Low = 0;
    int High = 127;
};

/// SFZ players sound every region whose range holds the velocity. So where two ranges cross, as the neighbours of a
/// velocity split do where they meet, the softer one ends one below the louder one's start. Equal and nested ranges,
/// whose layers take turns or sound together, stay as they are. Cut by the ranges as they were, no two cross after.
std::array<TSfzVelocities, MaxLayers> SfzVelocities(const TPadData& pad)
{
    std::array<TSfzVelocities, MaxLayers> ranges;
    for (int l = 0; l < MaxLayers; ++l)
        ranges[l] = {SfzVelocity(pad.Layers[l].VelocityMin), SfzVelocity(pad.Layers[l].VelocityMax)};
    std::array<TSfzVelocities, MaxLayers> cut = ranges;
    for (int soft = 0; soft < MaxLayers; ++soft) {
        for (int loud = 0; loud < MaxLayers; ++loud) {
            const TSfzVelocities& a = ranges[soft];
            const TSfzVelocities& b = ranges[loud];
            if (pad.Layers[soft].DataIsValid && pad.Layers[loud].DataIsValid && a.Low < b.Low && b.Low <= a.High &&
                a.High < b.High)
                cut[soft].High = std::min(cut[soft].High, b.Low - 1);
        }
    }
    return cut;
}

/// The layer's path as the file is to hold it. Raises EKitFileError for one that would read back as another.
std::string SfzSamplePath(const TLayerRecord& layer, const std::string& baseFolder)
{
    const std::string path = ExtractRelativePath(baseFolder, layer.SampleFile);
    std::string stored = ToStoredPath(path);
    if (!TSfzParser::ReadsAsSamplePath(stored)) {
        const std::string name = ExtractFileName(path);
        const std::string& culprit = TSfzParser::ReadsAsSamplePath(name) ? path : name;
        throw EKitFileError("The sample \"" + culprit + "\" has a name that SFZ cannot hold. Rename its file first.");
    }
    return stored;
}

std::string SfzRegionText(const TLayerRecord& layer, const std::string& samplePath, TSfzVelocities velocities,
                          int padIndex, int layerIndex)
{
    const std::string key = IntToString(FirstSfzKey + padIndex);
    return JoinLines({
        "<region>  //Sample Layer " + IntToString(layerIndex + 1),
        "sample=" + samplePath,
        "lokey=" + key,
        "hikey=" + key,
        "lovel=" + IntToString(velocities.Low),
        "hivel=" + IntToString(velocities.High),
        "offset=" + IntToString(layer.LoopStart),
        "end=" + IntToString(layer.LoopEnd),
        "volume=" + FloatToStrDot(GainToDecibels(layer.Volume)),
        "pan=" + FloatToStrDot(std::clamp(layer.Balance * 200.0f - 100.0f, -100.0f, 100.0f)),
    });
}

} // namespace

void ExportSfzKit(const std::string& fileName, const TKestuData& data)
{
    std::string text;
    for (int p = 0; p < PadCount; ++p) {
        const TPadData& pad = data.Pads[p];
        if (!pad.DataIsValid || CountValidLayers(pad) == 0)
            continue;
        text += JoinLines({"<group>  //Drum Pad " + IntToString(p + 1)});
        const auto velocities = SfzVelocities(pad);
        for (int l = 0; l < MaxLayers; ++l)
            if (pad.Layers[l].DataIsValid)
                text += SfzRegionText(pad.Layers[l], SfzSamplePath(pad.Layers[l], ExtractFilePath(fileName)),
                                      velocities[l], p, l);
    }
    SaveTextFile(fileName, text);
}

} // namespace kestu::kitfiles
