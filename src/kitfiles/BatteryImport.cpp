/*
 * Turns a Battery kit's XML into kit data: each of the first PadCount slots fills the pad of the
 * same index, and its samples fill that pad's layers in order. Pads without a slot keep their
 * defaults. Sample paths are put together from the kit's name and the "file" attribute, without a
 * look at the disk.
 */
#include "kitfiles/BatteryImport.h"

#include "kitfiles/XmlReading.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/TextUtils.h"

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

void ReadBatterySample(const TXmlNode& sample, const std::string& samplePrefix, TLayerRecord& layer)
{
    layer.DataIsValid = true;
    layer.SampleFile = samplePrefix + sample.ReadAttribute("file");
    // Scales 0..127 to 0..1, so 64 gives about 0.504. A missing lowVelo counts as 1, an unreadable
    // one as 0.
    layer.VelocityMin = static_cast<float>(SafeStrToInt(sample.ReadAttribute("lowVelo", "1"), 0)) / 127.0f;
    layer.VelocityMax = static_cast<float>(SafeStrToInt(sample.ReadAttribute("highVelo"), 127)) / 127.0f;
}

void ReadBatterySlot(const TXmlNode& slot, std::size_t index, const std::string& samplePrefix, TPadData& pad)
{
    pad.DataIsValid = true;
    pad.PadName = slot.ReadAttribute("label", "Pad " + std::to_string(index + 1));
    pad.Volume = SafeStrToFloatDot(slot.ReadAttribute("volume"), 1.0f);
    pad.Balance = SafeStrToFloatDot(slot.ReadAttribute("pan"), 0.5f);
    // Both get the group's number, so slots that share a muteGroup cut each other.
    pad.Cut = pad.CutBy = SafeStrToInt(slot.ReadAttribute("muteGroup"), 0);

    const auto& children = slot.Children();
    auto layer = pad.Layers.begin();
    // `layer` moves on only at a Sample, so other elements leave no gaps, and the bound on `i`
    // keeps it inside the array.
    for (std::size_t i = 0; i < children.size() && i < pad.Layers.size(); ++i)
        if (children[i]->Name() == "Sample")
            ReadBatterySample(*children[i], samplePrefix, *layer++);
}

} // namespace

bool IsBatteryKitFile(const std::string& fileName)
{
    TNativeXml document;
    const TXmlNode* root = TryLoadXmlRoot(document, fileName);
    return root && SameText(root->Name(), "BatteryPatch");
}

TKestuData ImportBatteryKit(const std::string& fileName)
{
    TKestuData data;
    TNativeXml document;
    const auto slots = FindFirstNodes(LoadXmlRoot(document, fileName), "SampleSlot", PadCount);
    // Must precede the prefix, which needs KitName: a kit named Funk gives "Funk/Funk samples/",
    // with the platform's separator.
    data.DrumKitInfo = KitInfoForFile(fileName);

    const std::string& kitName = data.DrumKitInfo.KitName;
    const std::string samplePrefix = kitName + PathSeparator + kitName + " samples" + PathSeparator;
    for (std::size_t i = 0; i < slots.size(); ++i)
        ReadBatterySlot(*slots[i], i, samplePrefix, data.Pads[i]);
    return data;
}

} // namespace kestu::kitfiles
