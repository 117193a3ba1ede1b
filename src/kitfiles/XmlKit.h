#pragma once

#include "kitfiles/KestuData.h"
#include "platform/system/NativeXml.h"

#include <string>

/// Kits and cells as XML: one "Pad" element for each pad, with a "Layer" element for each of its layers.
namespace kestu::kitfiles {

/// These never raise.
bool IsXmlDrumKitFile(const std::string& fileName);
bool IsXmlCellFile(const std::string& fileName);

/// The readers raise EKitFileError for a file that is malformed or of another kind.
TKestuData LoadDrumKitXml(const std::string& fileName);
TPadData LoadCellXml(const std::string& fileName);

void SaveCellXml(const std::string& fileName, const TPadData& pad);

/// An attribute that is absent leaves its field alone; one that does not convert gives 0 or false.
void ReadPadXml(const platform::TXmlNode& element, TPadData& pad);
void ReadLayerXml(const platform::TXmlNode& element, TLayerRecord& layer);

void WritePadXml(platform::TXmlNode& element, const TPadData& pad);
/// Writes the settings, not the sample's paths.
void WriteLayerXml(platform::TXmlNode& element, const TLayerRecord& layer);

} // namespace kestu::kitfiles
