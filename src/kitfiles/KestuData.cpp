/*
 * Backs the in-memory kit description with its reset, its range-checked access and a few
 * summaries. Readers fill a description that starts out invalid, and the DataIsValid flags decide
 * which pads and layers count here.
 */
#include "kitfiles/KestuData.h"

#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

#include <algorithm>

namespace kestu::kitfiles {

using namespace shared;

bool NormaliseByDefault()
{
    return GetGlobals().Options.NormaliseSamples;
}

void TKestuData::InvalidateAllData()
{
    // Each fresh layer takes IsNormalised from the user's option as it stands now.
    Pads.fill({});
    DrumKitInfo = {};
    // Only the flag is cleared in these two parts; their other values stay.
    TriggerMap.DataIsValid = false;
    ProjectData.DataIsValid = false;
}

TPadData* TKestuData::GetPadData(int index)
{
    return index >= 0 && index < PadCount ? &Pads[index] : nullptr;
}

TLayerRecord* TKestuData::GetLayerData(int padIndex, int layerIndex)
{
    TPadData* pad = GetPadData(padIndex);
    // A bad pad index ends here too, because GetPadData has then answered null.
    return pad && layerIndex >= 0 && layerIndex < MaxLayers ? &pad->Layers[layerIndex] : nullptr;
}

bool TKestuData::AreSamplesEmbedded() const
{
    return std::any_of(Pads.begin(), Pads.end(),
                       [](const TPadData& pad) { return pad.DataIsValid && pad.SampleDataEmbeded; });
}

int CountValidLayers(const TPadData& pad)
{
    return static_cast<int>(std::count_if(pad.Layers.begin(), pad.Layers.end(),
                                          [](const TLayerRecord& layer) { return layer.DataIsValid; }));
}

TDrumKitInfo KitInfoForFile(const std::string& fileName)
{
    return {.DataIsValid = true, .FileName = fileName, .KitName = ExtractFileNameNoExt(fileName), .Loaded = true};
}

} // namespace kestu::kitfiles
