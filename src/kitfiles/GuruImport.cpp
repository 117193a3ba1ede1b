/*
 * Imports GURU kits, from a file with a single engine or by choosing one engine out of several.
 * Both routes check the format in LoadGuruRoot and share ReadGuruEngine, which fills the pads and
 * names them from a fixed table. The nodes belong to the TNativeXml document in each import
 * function, which must therefore outlive the pointers to them. A sample that is not found still
 * gives a valid layer, with a path in the kit's folder.
 */
#include "kitfiles/GuruImport.h"

#include "kitfiles/KitFileError.h"
#include "kitfiles/KitFormat.h"
#include "kitfiles/StoredFile.h"
#include "kitfiles/XmlReading.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/TextUtils.h"

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

constexpr std::string_view GuruPadNames[PadCount] = {
    "Kick 1",   "Kick 2",   "Kick 3",   "Kick 4",   "Snare 1", "Snare 2", "Snare 3", "Snare 4",
    "Hi-Hat 1", "Hi-Hat 2", "Hi-Hat 3", "Hi-Hat 4", "Perc 1",  "Perc 2",  "Perc 3",  "Perc 4",
};

// Parses before it tests the format, so a malformed document raises the XML reader's error and not
// the message below.
const TXmlNode& LoadGuruRoot(TNativeXml& document, const std::string& fileName, TDrumKitFormat format)
{
    const TXmlNode& root = LoadXmlRoot(document, fileName);
    if (GetDrumKitFileType(fileName) != format)
        throw EKitFileError(QuoteString(fileName) + " is not a GURU format drum kit.");
    return root;
}

std::string_view GuruLayerMode(const TXmlNode& pad)
{
    if (!SafeStrToBool(pad.ReadAttribute("UsingLayers"), false))
        return "Single";
    // Despite its name the attribute picks among several modes; 0, a missing value and an unknown
    // number give LayerTight.
    switch (SafeStrToInt(pad.ReadAttribute("UsingVelocitySplit"), 0)) {
    case 1: return "Velocity";
    case 2: return "RoundRobin";
    case 3: return "Random";
    default: return "LayerTight";
    }
}

void ReadGuruPad(const TXmlNode& element, const std::string& kitFolder, TPadData& pad)
{
    pad.DataIsValid = true;
    pad.LayerMode = GuruLayerMode(element);
    const auto layers = FindFirstNodes(element, "CLayer", MaxLayers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string path = layers[i]->ReadAttribute("Path");
        TLayerRecord& layer = pad.Layers[i];
        layer.DataIsValid = true;
        layer.SampleFile = FindGuruSampleFile(kitFolder, path).value_or(kitFolder + StoredFileName(path));
        layer.IsNormalised = false;
    }
}

void ReadGuruEngine(const TXmlNode& engine, const std::string& fileName, TKestuData& data)
{
    const auto pads = FindFirstNodes(engine, "CPad", PadCount);
    for (std::size_t i = 0; i < pads.size(); ++i)
        ReadGuruPad(*pads[i], ExtractFilePath(fileName), data.Pads[i]);
    // Names every pad, also one without a CPad element; index 4 becomes "Snare 1".
    for (int i = 0; i < PadCount; ++i)
        data.Pads[i].PadName = GuruPadNames[i];
}

TEngineSampleCounts CountGuruSamples(const std::vector<TXmlNode*>& engines)
{
    TEngineSampleCounts counts{};
    // `engines` must not exceed GuruEngineCount, the size of `counts`; the caller's FindFirstNodes
    // sees to that. This counts elements, not files on disk.
    for (std::size_t i = 0; i < engines.size(); ++i)
        for (const TXmlNode* pad : FindFirstNodes(*engines[i], "CPad", PadCount))
            counts[i] += static_cast<int>(pad->FindNodes("CLayer").size());
    return counts;
}

} // namespace

bool IsGuruEngineFile(const std::string& fileName)
{
    return SameText(ReadXmlFileType(fileName), "guru eng");
}

bool IsGuruAllEnginesFile(const std::string& fileName)
{
    return SameText(ReadXmlFileType(fileName), "guru all");
}

std::optional<std::string> FindGuruSampleFile(const std::string& kitFolder, const std::string& path)
{
    const std::string native = FromStoredPath(path);
    if (auto found = FindStoredFile(kitFolder + native))
        return found;
    // Tries ever longer tails of the path: for "Kits/Drums/kick.wav" first "kick.wav", then
    // "Drums/kick.wav". After the full path, the file nearest to the kit thus wins.
    for (std::size_t start = native.size(); start > 0; --start)
        if (native[start - 1] == PathSeparator)
            if (auto found = FindStoredFile(kitFolder + native.substr(start)))
                return found;
    return std::nullopt;
}

TKestuData ImportGuruKit(const std::string& fileName)
{
    TKestuData data;
    TNativeXml document;
    ReadGuruEngine(LoadGuruRoot(document, fileName, dfGuru), fileName, data);
    data.DrumKitInfo = KitInfoForFile(fileName);
    return data;
}

TKestuData ImportGuruAllEnginesKit(const std::string& fileName, const TEngineChooser& chooseEngine)
{
    TKestuData data;
    TNativeXml document;
    const auto engines = FindFirstNodes(LoadGuruRoot(document, fileName, dfGuruAll), "CEngine", GuruEngineCount);
    // Without a chooser this is engine 0. A cancelled choice returns before DrumKitInfo is set, so
    // the caller gets default data.
    const std::optional<int> choice = chooseEngine ? chooseEngine(CountGuruSamples(engines)) : 0;
    if (!choice)
        return data;
    data.DrumKitInfo = KitInfoForFile(fileName);
    // Also covers a file without engines, where even 0 is out of range; the result then has kit
    // information but default pads.
    if (*choice >= 0 && *choice < std::ssize(engines))
        ReadGuruEngine(*engines[*choice], fileName, data);
    return data;
}

} // namespace kestu::kitfiles
