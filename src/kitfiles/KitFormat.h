#pragma once

#include <string>
#include <string_view>

namespace kestu::kitfiles {

enum TDrumKitFormat {
    dfUnknown,
    dfKestu,   ///< Our own kit in the key-value container.
    dfKestuHR, ///< Our own kit as human-readable XML.
    dfMpc,
    dfLM4,
    dfGuru,
    dfGuruAll,
    dfGeist,
    dfBattery,
    dfKontakt, ///< Never detected and not supported.
    dfSFZ,
    df202
};

enum TCellFileType { cfContainer, cfXml, cfNotACell };

/// The extension tests take the dot with it and ignore letter case.
bool IsAudioFileExt(std::string_view extension);
bool IsCellFileExt(std::string_view extension);
bool IsDrumKitFileExt(std::string_view extension);

bool IsAudioFile(std::string_view fileName);
bool IsCellFile(std::string_view fileName);

/// Goes by the extension alone, except that a ".txt" file must read as an LM4
/// kit.
bool IsDrumKitFile(const std::string& fileName);

/// Goes by the extension, and by the content where formats share one.
TDrumKitFormat GetDrumKitFileType(const std::string& fileName);

bool IsSupportedDrumKitType(TDrumKitFormat format);

TCellFileType GetCellFileType(const std::string& fileName);

/// True for a ".kit" or ".gru" file that is there but is no well-formed XML,
/// which is why its format is unknown.
bool IsMalformedXmlKit(const std::string& fileName);

} // namespace kestu::kitfiles
