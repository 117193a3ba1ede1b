/*
 * Turns a Geist kit's XML into kit data, pad by pad: first the settings, then the layers, with
 * each sample reference searched for from the kit's folder. The kit information must be set before
 * the layers are read, since the search uses its file name and kit name. A sample that is not
 * found still yields a valid layer, which then names a file directly in the kit's folder.
 */
#include "kitfiles/GeistImport.h"

#include "kitfiles/StoredFile.h"
#include "kitfiles/XmlReading.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/TextUtils.h"

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

constexpr std::string_view RelativeMark = "[RELATIVE]";

constexpr struct {
    std::string_view PadMode;
    std::string_view LayerMode;
} GeistPadModes[] = {{"all layers", "LayerTight"}, {"round robin", "RoundRobin"}, {"velocity split", "Velocity"}};

// The view shrinks past each mark, so the loop ends: "[RELATIVE]Kicks/[RELATIVE]a.wav" gives
// "Kicks/a.wav".
std::string WithoutRelativeMarks(std::string_view path)
{
    std::string result;
    for (std::size_t at = 0; (at = FindIgnoringCase(path, RelativeMark)) != std::string_view::npos;) {
        result += path.substr(0, at);
        path.remove_prefix(at + RelativeMark.size());
    }
    return result += path;
}

void ReadGeistPadSettings(const TXmlNode& element, TPadData& pad)
{
    pad.DataIsValid = true;
    pad.Volume = SafeStrToFloatDot(element.ReadAttribute("Gain"), 1.0f);
    pad.Balance = SafeStrToFloatDot(element.ReadAttribute("Pan"), 0.5f);
    // A PadMode that the table lacks leaves the record's LayerMode as it was.
    for (const auto& mode : GeistPadModes)
        if (SameText(element.ReadAttribute("PadMode"), mode.PadMode))
            pad.LayerMode = mode.LayerMode;

    for (const TXmlNode* child : element.Children()) {
        if (child->Name() == "FixedString" && child->ReadAttribute("name") == "PadName") {
            pad.PadName = child->ReadAttribute("string", "Pad");
            break;
        }
    }
}

void ReadGeistLayers(const TXmlNode& element, const TDrumKitInfo& kit, TPadData& pad)
{
    const std::string kitFolder = ExtractFilePath(kit.FileName);
    const auto elements = FindFirstNodes(element, "Layer", MaxLayers);
    // The file lists its layers from soft to loud; ours run from loud to soft.
    auto layer = pad.Layers.begin();
    // Three layers listed as soft, medium and loud land in slots 2, 1 and 0. There are at most
    // MaxLayers elements, so `layer` stays inside the array.
    for (auto source = elements.rbegin(); source != elements.rend(); ++source, ++layer) {
        const std::string reference = (*source)->ReadAttribute("AudioFileName");
        layer->DataIsValid = true;
        layer->SampleFile =
            FindGeistSampleFile(kitFolder, kit.KitName, reference).value_or(kitFolder + StoredFileName(reference));
        layer->IsNormalised = false;
    }
}

} // namespace

std::optional<std::string> FindGeistSampleFile(const std::string& kitFolder, const std::string& kitName,
                                               const std::string& reference)
{
    const std::string path = FromStoredPath(reference);
    // The order is the priority: for a kit named Funk, "Funk.samples/kick.wav" wins over a
    // "kick.wav" beside the kit.
    std::vector<std::string> candidates = {kitName + ".samples" + PathSeparator + path, path};
    if (path.find(RelativeMark) != std::string::npos)
        candidates.push_back(WithoutRelativeMarks(path));

    for (const std::string& candidate : candidates)
        if (auto found = FindStoredFile(CanonicalizePath(kitFolder + candidate)))
            return found;
    return std::nullopt;
}

TKestuData ImportGeistKit(const std::string& fileName)
{
    TKestuData data;
    TNativeXml document;
    const auto pads = FindFirstNodes(LoadXmlRoot(document, fileName), "Pad", PadCount);
    data.DrumKitInfo = KitInfoForFile(fileName);
    for (std::size_t i = 0; i < pads.size(); ++i) {
        ReadGeistPadSettings(*pads[i], data.Pads[i]);
        ReadGeistLayers(*pads[i], data.DrumKitInfo, data.Pads[i]);
    }
    return data;
}

} // namespace kestu::kitfiles
