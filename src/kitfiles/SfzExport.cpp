#include "kitfiles/SfzExport.h"

#include "kitfiles/Decibels.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"
#include "shared/TextUtils.h"

#include <algorithm>

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

constexpr int FirstSfzKey = 36;

std::string SfzVelocity(float velocity)
{
    return IntToString(std::clamp(Trunc(velocity * 128.0f), 0, 127));
}

std::string SfzRegionText(const TLayerRecord& layer, int padIndex, int layerIndex, const std::string& baseFolder)
{
    const std::string key = IntToString(FirstSfzKey + padIndex);
    return JoinLines({
        "<region>  //Sample Layer " + IntToString(layerIndex + 1),
        "sample=" + ToStoredPath(ExtractRelativePath(baseFolder, layer.SampleFile)),
        "lokey=" + key,
        "hikey=" + key,
        "lovel=" + SfzVelocity(layer.VelocityMin),
        "hivel=" + SfzVelocity(layer.VelocityMax),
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
        for (int l = 0; l < MaxLayers; ++l)
            if (pad.Layers[l].DataIsValid)
                text += SfzRegionText(pad.Layers[l], p, l, ExtractFilePath(fileName));
    }
    SaveTextFile(fileName, text);
}

} // namespace kestu::kitfiles
