/*
 * Decides what kind of kit, cell or audio file a name stands for. Most answers come from the
 * extension alone; GetDrumKitFileType walks a rule table and opens the file only where a rule asks
 * for a look at its content. The order of the rules matters, since several share an extension.
 */
#include "kitfiles/KitFormat.h"

#include "kitfiles/BatteryImport.h"
#include "kitfiles/GuruImport.h"
#include "kitfiles/Lm4Import.h"
#include "kitfiles/XmlKit.h"
#include "kitfiles/XmlReading.h"
#include "platform/system/Errors.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/AutoFile.h"

#include <algorithm>

namespace kestu::kitfiles {

using namespace platform;

namespace {

/// Spares the XML parser a kit with megabytes of samples in it.
bool StartsAsContainer(const std::string& fileName)
{
    constexpr std::size_t headSize = 32;
    try {
        return shared::TAutoFile::HasMagic(ReadFileBytes(fileName, headSize));
    } catch (const EFileError&) {
        // An unreadable file is simply no container, so the callers go on to their next test.
        return false;
    }
}

// One row of the detection table. The ".dkt" rows show how rows combine: a container gives
// dfKestu, XML gives dfKestuHR, and a file that is neither still ends as dfKestu through the row
// without a test. ".kit" has no such last row, so one that fits neither test is dfUnknown.
struct TFormatRule {
    std::string_view Extension;
    /// Null when the extension decides alone.
    bool (*ContentFits)(const std::string& fileName);
    TDrumKitFormat Format;
};

/// The first rule that fits wins.
constexpr TFormatRule FormatRules[] = {
    {".dkt", StartsAsContainer, dfKestu},
    {".dkt", IsXmlDrumKitFile, dfKestuHR},
    {".dkt", nullptr, dfKestu},
    {".pgm", nullptr, dfMpc},
    {".txt", IsLm4KitFile, dfLM4},
    {".kit", IsBatteryKitFile, dfBattery},
    {".kit", IsGuruEngineFile, dfGuru},
    {".gru", IsGuruAllEnginesFile, dfGuruAll},
    {".geistkit", nullptr, dfGeist},
    {".sfz", nullptr, dfSFZ},
    {".202", nullptr, df202},
};

bool IsExtensionAmong(std::string_view extension, std::initializer_list<std::string_view> extensions)
{
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view known) { return SameText(extension, known); });
}

} // namespace

bool IsAudioFileExt(std::string_view extension)
{
    return IsExtensionAmong(extension, {".wav", ".aif", ".aiff", ".snd"});
}

bool IsCellFileExt(std::string_view extension)
{
    return IsExtensionAmong(extension, {".pad", ".cel"});
}

bool IsDrumKitFileExt(std::string_view extension)
{
    return std::any_of(std::begin(FormatRules), std::end(FormatRules),
                       [&](const TFormatRule& rule) { return SameText(extension, rule.Extension); });
}

bool IsCellFile(std::string_view fileName)
{
    return IsCellFileExt(ExtractFileExt(fileName));
}

bool IsAudioFile(std::string_view fileName)
{
    return IsAudioFileExt(ExtractFileExt(fileName));
}

bool IsDrumKitFile(const std::string& fileName)
{
    // A ".kit" file therefore passes here on its name, although GetDrumKitFileType may answer
    // dfUnknown for it.
    return HasExtension(fileName, ".txt") ? IsLm4KitFile(fileName) : IsDrumKitFileExt(ExtractFileExt(fileName));
}

TDrumKitFormat GetDrumKitFileType(const std::string& fileName)
{
    for (const TFormatRule& rule : FormatRules)
        if (HasExtension(fileName, rule.Extension) && (!rule.ContentFits || rule.ContentFits(fileName)))
            return rule.Format;
    return dfUnknown;
}

bool IsSupportedDrumKitType(TDrumKitFormat format)
{
    // dfMpc counts as supported, yet ReadDrumKit gives an empty description for it.
    return format != dfUnknown && format != dfKontakt;
}

TCellFileType GetCellFileType(const std::string& fileName)
{
    // XML is recognised whatever the extension. Without it, a ".pad" file is taken for a container
    // unseen, while a ".cel" file is no cell.
    if (!StartsAsContainer(fileName) && IsXmlCellFile(fileName))
        return cfXml;
    return HasExtension(fileName, ".pad") ? cfContainer : cfNotACell;
}

bool IsMalformedXmlKit(const std::string& fileName)
{
    TNativeXml document;
    // The parse comes last because it costs most. A missing file answers false, as does
    // well-formed XML of some other kind.
    return IsExtensionAmong(ExtractFileExt(fileName), {".kit", ".gru"}) && FileExists(fileName) &&
           !TryLoadXmlRoot(document, fileName);
}

} // namespace kestu::kitfiles
