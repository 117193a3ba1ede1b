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
constexpr int MaxSfzVelocity = 127;

struct TSfzVelocities {
    int Low = 0;
    int High = MaxSfzVelocity;
};

/// The pad hears MIDI velocity v as v / 127, and sounds a layer whose range holds that, both ends included.
float PadVelocity(int midiVelocity)
{
    return static_cast<float>(midiVelocity) / MaxSfzVelocity;
}

/// The softest and the loudest MIDI velocity that the pad sounds the layer at, so that another player sounds it at
/// those that the pad does and at no other. A range that holds none of them ends below its start.
TSfzVelocities SfzVelocitiesOf(const TLayerRecord& layer)
{
    TSfzVelocities velocities;
    while (velocities.Low < MaxSfzVelocity && !(PadVelocity(velocities.Low) >= layer.VelocityMin))
        ++velocities.Low;
    while (velocities.High > 0 && !(PadVelocity(velocities.High) <= layer.VelocityMax))
        --velocities.High;
    return velocities;
}

/// Whether the softer of two ranges ends where the louder begins, or crosses into it: it then gives up the velocities
/// that they share. An SFZ import closes the gaps between its layers so, and the pad's own commands make neighbours
/// meet so too: a range that ends on the one velocity of another, as 0-127 does on 127-127, meets it. Equal ranges,
/// and other ranges nested in one another, whose layers take turns or sound together, stay as they are.
bool GivesWayTo(TSfzVelocities soft, TSfzVelocities loud)
{
    if (!(soft.Low < loud.Low && loud.Low <= soft.High))
        return false;
    return soft.High < loud.High || (soft.High == loud.Low && loud.Low == loud.High);
}

/// SFZ players sound every region whose range holds the velocity. So where two ranges meet or cross, as the
/// neighbours of a velocity split do, the softer one ends one below the louder one's start. Cut by the ranges as they
/// were, no two cross after.
std::array<TSfzVelocities, MaxLayers> SfzVelocities(const TPadData& pad)
{
    std::array<TSfzVelocities, MaxLayers> ranges;
    for (int l = 0; l < MaxLayers; ++l)
        ranges[l] = SfzVelocitiesOf(pad.Layers[l]);
    std::array<TSfzVelocities, MaxLayers> cut = ranges;
    for (int soft = 0; soft < MaxLayers; ++soft)
        for (int loud = 0; loud < MaxLayers; ++loud)
            if (pad.Layers[soft].DataIsValid && pad.Layers[loud].DataIsValid && GivesWayTo(ranges[soft], ranges[loud]))
                cut[soft].High = std::min(cut[soft].High, ranges[loud].Low - 1);
    return cut;
}

/// Whether every SFZ reader takes the path back as it is. SFZ has no escape, and readers differ: some end a path at
/// a word followed by "=", at an angle bracket or at a control character, all take "\" for a separator (so where it
/// may stand in a name, a name that holds it reads back as another), and they read the file as UTF-8. Our own reader
/// must also take it back whole.
bool ReadsBackEverywhere(std::string_view path, const std::string& stored)
{
    const bool hasSplitter = std::ranges::any_of(stored, [](char c) {
        return c == '=' || c == '<' || c == '>' || static_cast<unsigned char>(c) < ' ' || c == '\x7F';
    });
    const bool namesHoldBackslashes = PathSeparator != '\\' && path.find('\\') != path.npos;
    return !hasSplitter && !namesHoldBackslashes && IsValidUtf8(stored) && TSfzParser::ReadsAsSamplePath(stored);
}

/// The layer's path as the file is to hold it. Raises EKitFileError, naming the file or else its path, for one that a
/// reader would take for another.
std::string SfzSamplePath(const TLayerRecord& layer, const std::string& baseFolder)
{
    const std::string path = ExtractRelativePath(baseFolder, layer.SampleFile);
    std::string stored = ToStoredPath(path);
    if (!ReadsBackEverywhere(path, stored)) {
        const std::string name = ExtractFileName(path);
        const std::string& culprit = ReadsBackEverywhere(name, ToStoredPath(name)) ? path : name;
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
