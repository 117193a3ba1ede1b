#include "kitfiles/XmlKit.h"

#include "kitfiles/KitFileError.h"
#include "kitfiles/StoredField.h"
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

constexpr std::string_view KitFileType = "Kestu Drum Kit";
constexpr std::string_view CellFileType = "Kestu Cell";

constexpr TStoredField<TPadData> PadAttributes[] = {
    {"PadName", &TPadData::PadName},
    {"FxType", &TPadData::FxModuleFxType},
    {"FxParOne", &TPadData::FxModuleParOne},
    {"FxParTwo", &TPadData::FxModuleParTwo},
    {"LayerMode", &TPadData::LayerMode},
    {"LayerIndex", &TPadData::LayerIndex},
    {"IsMute", &TPadData::IsMute},
    {"IsSolo", &TPadData::IsSolo},
    {"CurOutput", &TPadData::CurOutput},
    {"CustomName", &TPadData::CustomName},
    {"VelToAmp", &TPadData::VelToAmp},
    {"VelToFxParOne", &TPadData::VelToFxParOne},
    {"VelToFxParTwo", &TPadData::VelToFxParTwo},
    {"Volume", &TPadData::Volume},
    {"Pitch", &TPadData::Pitch},
    {"Balance", &TPadData::Balance},
    {"HumaniseVelocityAmount", &TPadData::HumaniseVelocityAmount},
    {"HumanisePitchAmount", &TPadData::HumanisePitchAmount},
    {"HumaniseTimeAmount", &TPadData::HumaniseTimeAmount},
    {"ChokeGroup", &TPadData::ChokeGroup},
    {"Cut", &TPadData::Cut},
    {"CutBy", &TPadData::CutBy},
    {"PadLink", &TPadData::PadLink},
    {"PlayMode", &TPadData::PlayMode},
    {"VoiceMode", &TPadData::VoiceMode},
};

constexpr TStoredField<TLayerData> PathAttributes[] = {
    {"SampleFile", &TLayerData::SampleFile},
    {"SampleFileAbsolute", &TLayerData::SampleFileAbsolutePath},
};

constexpr TStoredField<TLayerData> LayerAttributes[] = {
    {"VelocityMin", &TLayerData::VelocityMin},
    {"VelocityMax", &TLayerData::VelocityMax},
    {"LoopStart", &TLayerData::LoopStart},
    {"LoopEnd", &TLayerData::LoopEnd},
    {"AmpAttack", &TLayerData::AmpAttack},
    {"AmpHold", &TLayerData::AmpHold},
    {"AmpDecay", &TLayerData::AmpDecay},
    {"AmpSustain", &TLayerData::AmpSustain},
    {"AmpRelease", &TLayerData::AmpRelease},
    {"AmpEnvIsOn", &TLayerData::AmpEnvIsOn},
    {"AmpEnvType", &TLayerData::AmpEnvType},
    {"PitchEnvIsOn", &TLayerData::PitchEnvIsOn},
    {"PitchEnvP1", &TLayerData::P1},
    {"PitchEnvP2", &TLayerData::P2},
    {"PitchEnvT1", &TLayerData::T1},
    {"PitchEnvT2", &TLayerData::T2},
    {"Pitch", &TLayerData::Pitch},
    {"Volume", &TLayerData::Volume},
    {"Balance", &TLayerData::Balance},
    {"SampleOffset", &TLayerData::SampleOffset},
    {"SampleReverse", &TLayerData::SampleReverse},
    {"PhaseFlip", &TLayerData::PhaseFlip},
    {"Normalise", &TLayerData::IsNormalised},
};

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
    return std::abs(rounded) < 1e5 ? FloatToStrFixed(rounded, 4) : significant;
}

std::string ToAttribute(const std::string& value)
{
    return value;
}

template <typename TRecord, std::size_t Count>
void ReadAttributes(const TXmlNode& element, const TStoredField<TRecord> (&fields)[Count], TRecord& record)
{
    for (const auto& field : fields)
        if (element.HasAttribute(field.Name))
            std::visit([&](auto member) { FromAttribute(element.ReadAttribute(field.Name), record.*member); },
                       field.Member);
}

template <typename TRecord, std::size_t Count>
void WriteAttributes(TXmlNode& element, const TStoredField<TRecord> (&fields)[Count], const TRecord& record)
{
    for (const auto& field : fields)
        std::visit([&](auto member) { element.WriteAttribute(field.Name, ToAttribute(record.*member)); }, field.Member);
}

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
    const auto layers = FindFirstNodes(element, "Layer", MaxLayers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        pad.Layers[i].DataIsValid = true;
        ReadLayerXml(*layers[i], pad.Layers[i]);
    }
}

} // namespace

bool IsXmlDrumKitFile(const std::string& fileName)
{
    return ReadXmlFileType(fileName) == KitFileType;
}

bool IsXmlCellFile(const std::string& fileName)
{
    return ReadXmlFileType(fileName) == CellFileType;
}

void LoadDrumKitXml(const std::string& fileName, TKestuData& data)
{
    TNativeXml document;
    const auto pads = FindFirstNodes(LoadRootOfType(document, fileName, KitFileType), "Pad", PadCount);
    data.DrumKitInfo = KitInfoForFile(fileName);
    for (std::size_t i = 0; i < pads.size(); ++i)
        ReadPadWithLayers(*pads[i], data.Pads[i]);
}

void LoadCellXml(const std::string& fileName, TPadData& pad)
{
    TNativeXml document;
    const TXmlNode* element = LoadRootOfType(document, fileName, CellFileType).FindNode("Pad");
    if (!element)
        throw EDamagedFile();
    ReadPadWithLayers(*element, pad);
}

void SaveCellXml(const std::string& fileName, const TPadData& pad)
{
    TNativeXml document;
    TXmlNode& root = document.CreateRoot("root");
    root.WriteAttribute("FileType", CellFileType);
    TXmlNode& padElement = root.NodeNew("Pad");
    WritePadXml(padElement, pad);

    for (const TLayerData& layer : pad.Layers) {
        if (!layer.DataIsValid)
            continue;
        TXmlNode& element = padElement.NodeNew("Layer");
        element.WriteAttribute("SampleFile",
                               ToStoredPath(ExtractRelativePath(ExtractFilePath(fileName), layer.SampleFile)));
        element.WriteAttribute("SampleFileAbsolute", layer.SampleFile);
        WriteLayerXml(element, layer);
    }
    document.SaveToFile(fileName);
}

void ReadPadXml(const TXmlNode& element, TPadData& pad)
{
    ReadAttributes(element, PadAttributes, pad);
}

void ReadLayerXml(const TXmlNode& element, TLayerData& layer)
{
    ReadAttributes(element, PathAttributes, layer);
    ReadAttributes(element, LayerAttributes, layer);
}

void WritePadXml(TXmlNode& element, const TPadData& pad)
{
    WriteAttributes(element, PadAttributes, pad);
}

void WriteLayerXml(TXmlNode& element, const TLayerData& layer)
{
    WriteAttributes(element, LayerAttributes, layer);
}

} // namespace kestu::kitfiles
