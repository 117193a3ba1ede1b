/*
 * Turns kits and single cells into records and writes cells back, driven by field tables that pair
 * an attribute name with a record member. Loading checks the root's file type first, then reads
 * the pads and the layers found below each. Visiting a member picks the conversion overload that
 * fits its type, so a new field of a known type needs a table entry and no code here. Nodes belong
 * to the XML document, which therefore has to outlive their use.
 */
#include "kitfiles/XmlKit.h"

#include "kitfiles/KitFields.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/XmlReading.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"
#include "shared/TextUtils.h"

#include <cmath>

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

// Compared exactly, letter case included, both when a file is probed and when it is loaded.
constexpr std::string_view KitFileType = "Kestu Drum Kit";
constexpr std::string_view CellFileType = "Kestu Cell";

/// Written apart, since the first one is relative to the file being written.
constexpr TKitField<TLayerRecord> PathAttributes[] = {
    {"SampleFile", "", &TLayerRecord::SampleFile},
    {"SampleFileAbsolute", "", &TLayerRecord::SampleFileAbsolutePath},
};

// The overloads of FromAttribute and ToAttribute are chosen by the type of the visited member. A
// further member type in a field table needs one of each.
void FromAttribute(const std::string& text, bool& value)
{
    value = SafeStrToBool(text, false);
}

void FromAttribute(const std::string& text, int& value)
{
    value = SafeStrToInt(text, 0);
}

void FromAttribute(const std::string& text, float& value)
{
    value = SafeStrToFloatDot(text, 0.0f);
}

void FromAttribute(const std::string& text, std::string& value)
{
    value = text;
}

std::string ToAttribute(bool value)
{
    return value ? "True" : "False";
}

std::string ToAttribute(int value)
{
    return std::to_string(value);
}

/// Five significant digits, shown with four decimals for as long as they reach the decimal point.
std::string ToAttribute(float value)
{
    const std::string significant = FloatToStr(value, 5);
    const double rounded = TryStrToFloat(significant).value_or(0.0);
    // The test uses the rounded value, since rounding can carry a number over the limit: 99999.6
    // becomes 100000 and keeps its short form. 1234.56 is rounded to 1234.6 and written as
    // 1234.6000.
    return std::abs(rounded) < 1e5 ? FloatToStrFixed(rounded, 4) : significant;
}

std::string ToAttribute(const std::string& value)
{
    return value;
}

template <typename TRecord, std::size_t Count>
void ReadAttributes(const TXmlNode& element, const TKitField<TRecord> (&fields)[Count], TRecord& record)
{
    // A field with an empty XmlName has no place in the XML. Testing for the attribute first is
    // what lets an absent one keep the record's value instead of being converted to 0.
    for (const auto& field : fields)
        if (!field.XmlName.empty() && element.HasAttribute(field.XmlName))
            std::visit([&](auto member) { FromAttribute(element.ReadAttribute(field.XmlName), record.*member); },
                       field.Member);
}

template <typename TRecord, std::size_t Count>
void WriteAttributes(TXmlNode& element, const TKitField<TRecord> (&fields)[Count], const TRecord& record)
{
    for (const auto& field : fields)
        if (!field.XmlName.empty())
            std::visit([&](auto member) { element.WriteAttribute(field.XmlName, ToAttribute(record.*member)); },
                       field.Member);
}

// The answered reference points into `document`, so the caller owns the document and keeps it for
// as long as it uses the root.
const TXmlNode& LoadRootOfType(TNativeXml& document, const std::string& fileName, std::string_view fileType)
{
    const TXmlNode& root = LoadXmlRoot(document, fileName);
    if (!root.HasAttribute("FileType"))
        throw EKitFileError("File can not be loaded. (No file type attribute exists.)");
    if (root.ReadAttribute("FileType") != fileType)
        throw EKitFileError("File can not be loaded. (File is not Kestu drum kit format.)");
    return root;
}

void ReadPadWithLayers(const TXmlNode& element, TPadData& pad)
{
    pad.DataIsValid = true;
    ReadPadXml(element, pad);
    // The limit keeps the index below within the pad's layers; further elements are ignored.
    // Layers without an element keep the state they had.
    const auto layers = FindFirstNodes(element, "Layer", MaxLayers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        pad.Layers[i].DataIsValid = true;
        ReadLayerXml(*layers[i], pad.Layers[i]);
    }
}

} // namespace

// An unreadable file gives an empty type, which differs from both type names and so answers false.
bool IsXmlDrumKitFile(const std::string& fileName)
{
    return ReadXmlFileType(fileName) == KitFileType;
}

bool IsXmlCellFile(const std::string& fileName)
{
    return ReadXmlFileType(fileName) == CellFileType;
}

TKestuData LoadDrumKitXml(const std::string& fileName)
{
    TKestuData data;
    TNativeXml document;
    // `pads` holds pointers into `document`, which must stay alive until the loop has ended. The
    // type check happens in this line too, before any of the data is filled in.
    const auto pads = FindFirstNodes(LoadRootOfType(document, fileName, KitFileType), "Pad", PadCount);
    data.DrumKitInfo = KitInfoForFile(fileName);
    for (std::size_t i = 0; i < pads.size(); ++i)
        ReadPadWithLayers(*pads[i], data.Pads[i]);
    return data;
}

TPadData LoadCellXml(const std::string& fileName)
{
    TPadData pad;
    TNativeXml document;
    const TXmlNode* element = LoadRootOfType(document, fileName, CellFileType).FindNode("Pad");
    if (!element)
        throw EDamagedFile();
    ReadPadWithLayers(*element, pad);
    return pad;
}

void SaveCellXml(const std::string& fileName, const TPadData& pad)
{
    TNativeXml document;
    TXmlNode& root = document.CreateRoot("root");
    root.WriteAttribute("FileType", CellFileType);
    TXmlNode& padElement = root.NodeNew("Pad");
    WritePadXml(padElement, pad);

    for (const TLayerRecord& layer : pad.Layers) {
        // Skipped layers leave no gap in the file, so positions are not kept: valid layers 0 and 2
        // are read back as layers 0 and 1.
        if (!layer.DataIsValid)
            continue;
        TXmlNode& element = padElement.NodeNew("Layer");
        // The relative form depends on the folder of the file being written, which WriteLayerXml
        // does not know. So both paths are written here, under the names that ReadLayerXml looks
        // for.
        element.WriteAttribute("SampleFile", ToStoredPathFrom(ExtractFilePath(fileName), layer.SampleFile));
        element.WriteAttribute("SampleFileAbsolute", layer.SampleFile);
        WriteLayerXml(element, layer);
    }
    document.SaveToFile(fileName);
}

void ReadPadXml(const TXmlNode& element, TPadData& pad)
{
    ReadAttributes(element, PadFields, pad);
}

void ReadLayerXml(const TXmlNode& element, TLayerRecord& layer)
{
    // SampleFile arrives as the text in the file; a relative path is not resolved here.
    ReadAttributes(element, PathAttributes, layer);
    ReadAttributes(element, LayerFields, layer);
}

void WritePadXml(TXmlNode& element, const TPadData& pad)
{
    WriteAttributes(element, PadFields, pad);
}

void WriteLayerXml(TXmlNode& element, const TLayerRecord& layer)
{
    WriteAttributes(element, LayerFields, layer);
}

} // namespace kestu::kitfiles
