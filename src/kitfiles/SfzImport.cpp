/*
 * Builds a kit from the tree that LoadSfzAsXml makes of an SFZ file, walking the root's children
 * in file order and filling one pad for each that yields a layer. Opcodes are applied one by one
 * to the layer record, so a later one overrides an earlier one, and a name not handled here
 * changes nothing. A text without regions leaves the pads and the kit info at their defaults.
 */
#include "kitfiles/SfzImport.h"

#include "kitfiles/Decibels.h"
#include "kitfiles/SfzToXmlLoader.h"
#include "kitfiles/StoredFile.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"
#include "shared/TextUtils.h"

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

void ApplySfzOpcode(const TXmlNode& opcode, TPadData& pad, std::size_t layerIndex)
{
    const std::string name = LowerCase(opcode.Name());
    const std::string value = LowerCase(opcode.Value());
    TLayerRecord& layer = pad.Layers[layerIndex];

    if (name == "sample") {
        // The name as written finds the file first where letter case counts; the search tries others after it.
        layer.SampleFile = opcode.Value();
        // Only the first layer names the pad; later layers leave that name alone.
        if (layerIndex == 0)
            pad.PadName = ExtractFileNameNoExt(StoredFileName(value));
    } else if (name == "lovel") {
        layer.VelocityMin = static_cast<float>(SafeStrToInt(value, 0)) / 127.0f;
    } else if (name == "hivel") {
        layer.VelocityMax = static_cast<float>(SafeStrToInt(value, 1)) / 127.0f;
    } else if (name == "volume") {
        layer.Volume = DecibelsToGain(SafeStrToFloatDot(value, 0.0f));
    } else if (name == "pan") {
        // Pan runs from -100 to 100 and balance from 0 to 1: -100 gives 0, 0 gives 0.5 and 100
        // gives 1.
        layer.Balance = SafeStrToFloatDot(value, 0.0f) / 200.0f + 0.5f;
    }
}

bool IsSfzRegion(const TXmlNode& element)
{
    return SameText(element.Name(), "region");
}

void ApplySfzOpcodes(const TXmlNode& header, TPadData& pad, std::size_t layerIndex)
{
    for (const TXmlNode* child : header.Children())
        if (!IsSfzRegion(*child))
            ApplySfzOpcode(*child, pad, layerIndex);
}

void ImportSfzRegion(const TXmlNode* group, const TXmlNode& region, TPadData& pad, std::size_t layerIndex)
{
    pad.DataIsValid = true;
    pad.LayerMode = "RoundRobin";
    pad.Layers[layerIndex].DataIsValid = true;
    pad.Layers[layerIndex].IsNormalised = false;
    // The group's opcodes go first, anew for each of its regions, so that the region's own
    // override them.
    if (group)
        ApplySfzOpcodes(*group, pad, layerIndex);
    ApplySfzOpcodes(region, pad, layerIndex);
}

/// False for a group without regions, which makes no pad.
bool ImportSfzGroup(const TXmlNode& group, TPadData& pad)
{
    std::size_t layerCount = 0;
    // Regions beyond the pad's last layer are dropped.
    for (const TXmlNode* child : group.Children())
        if (IsSfzRegion(*child) && layerCount < pad.Layers.size())
            ImportSfzRegion(&group, *child, pad, layerCount++);
    return layerCount > 0;
}

} // namespace

TKestuData ImportSfzKit(const std::string& fileName)
{
    TKestuData data;
    TNativeXml tree;
    LoadSfzAsXml(fileName, tree);

    auto pad = data.Pads.begin();
    for (const TXmlNode* header : tree.Root()->Children()) {
        if (IsSfzRegion(*header))
            ImportSfzRegion(nullptr, *header, *pad, 0);
        else if (!ImportSfzGroup(*header, *pad))
            continue;
        // The next pad is taken only once this one is filled, so a group without regions leaves no
        // gap. What follows the last pad is ignored.
        if (++pad == data.Pads.end())
            break;
    }
    // Any text passes for SFZ; only one with a region in it counts as a kit.
    if (pad != data.Pads.begin())
        data.DrumKitInfo = KitInfoForFile(fileName);
    return data;
}

} // namespace kestu::kitfiles
