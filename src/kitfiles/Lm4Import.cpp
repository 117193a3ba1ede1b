/*
 * Reads LM4 text kits, where each line with enough fields describes one pad. GetCsvField does the
 * splitting for both the detection and the import, so the two agree on which lines count.
 */
#include "kitfiles/Lm4Import.h"

#include "platform/system/Errors.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/RegEx.h"
#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::kitfiles {

using namespace platform;

namespace {

// Indexes count from 0 among the fields that are not empty, so these are the fifth and the sixth.
constexpr int Lm4NameField = 4;
constexpr int Lm4SampleField = 5;

} // namespace

bool GetCsvField(std::string_view line, int index, std::string& field)
{
    // Matches runs without a comma, so empty fields vanish: in "a,,b" index 1 is "b".
    static const TRegEx fieldPattern("[^,]+");
    auto match = fieldPattern.Match(line);
    for (int i = 0; match && i < index; ++i)
        match = fieldPattern.Match(line, match->End());
    field = match ? match->Text : std::string_view();
    return match.has_value();
}

bool IsLm4KitFile(const std::string& fileName)
{
    try {
        const auto lines = SplitLines(ReadTextFile(fileName));
        std::string field;
        // One line with six filled fields is enough.
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return GetCsvField(line, Lm4SampleField, field); });
    } catch (const EFileError&) {
        return false;
    }
}

TKestuData ImportLm4Kit(const std::string& fileName)
{
    TKestuData data;
    const auto lines = SplitLines(ReadTextFile(fileName));
    data.DrumKitInfo = KitInfoForFile(fileName);
    // For "/Kits/Rock.txt" the samples are sought in "/Kits/Rock/".
    const std::string sampleFolder = ExtractFilePath(fileName) + data.DrumKitInfo.KitName + PathSeparator;

    auto pad = data.Pads.begin();
    for (const std::string& line : lines) {
        std::string sample;
        // A skipped line uses up no pad, so the pads fill without gaps.
        if (!GetCsvField(line, Lm4SampleField, sample))
            continue;
        pad->DataIsValid = true;
        GetCsvField(line, Lm4NameField, pad->PadName);
        pad->Layers[0].DataIsValid = true;
        pad->Layers[0].SampleFile = sampleFolder + sample;
        // Lines beyond the last pad are ignored.
        if (++pad == data.Pads.end())
            break;
    }
    return data;
}

} // namespace kestu::kitfiles
