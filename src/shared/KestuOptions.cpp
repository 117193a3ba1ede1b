#include "shared/KestuOptions.h"

#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/AutoFile.h"
#include "shared/FileUtils.h"
#include "shared/IniFile.h"
#include "shared/SettingsFile.h"

#include <algorithm>

namespace kestu::shared {

using namespace platform;

namespace {

// The place of a text is the number of its choice, as LoadChoice casts one to the other, so the
// order must follow the enumerators.
constexpr std::string_view EmbedSamplesTexts[] = {"ALWAYS", "WHEN_REQUIRED", "NEVER"};
constexpr std::string_view LoadQualityTexts[] = {"STANDARD", "HIGH"};

// `Missing` is the value that the option takes when the file lacks the key.
struct TSwitchKey {
    std::string_view Key;
    TRelaxed<bool> TKestuOptions::*Option;
    bool Missing;
};

/// The switches that stand together in the file, in its order.
constexpr TSwitchKey SwitchKeys[] = {
    {"HotKeysEnabled", &TKestuOptions::HotKeysEnabled, true},
    {"OneClickTriggersPad", &TKestuOptions::OneClickTriggersPad, false},
    {"NormaliseSamples", &TKestuOptions::NormaliseSamples, true},
    {"BrowserDefaultsOpen", &TKestuOptions::BrowserDefaultsOpen, true},
    {"MidiThru", &TKestuOptions::MidiThru, true},
    {"SendMidiFromMouseInput", &TKestuOptions::SendMidiFromMouseInput, false},
    {"MuteDrumPadOnMouseUp", &TKestuOptions::MuteDrumPadOnMouseUp, true},
    {"InvertDrumPads", &TKestuOptions::InvertDrumPads, false},
    {"ShowExtraMenuOptions", &TKestuOptions::ShowExtraMenuOptions, false},
    {"ErrorReportingEnabled", &TKestuOptions::ErrorReportingEnabled, false},
};

// Name and Path are stems, to which EntryKey adds a number from 0, as in "SampleEditorName0".
struct TListKeys {
    std::string_view Count, Name, Path;
    TGuarded<TTextInfoBundle> TKestuOptions::*List;
};

constexpr TListKeys ListKeys[] = {
    {"SampleDirCount", "SampleDirectoryName", "SampleDirectoryPath", &TKestuOptions::SampleDirs},
    {"DrumKitDirCount", "DrumKitDirectoryName", "DrumKitDirectoryPath", &TKestuOptions::DrumKitDirs},
    {"SampleEditorCount", "SampleEditorName", "SampleEditorPath", &TKestuOptions::SampleEditors},
};

/// Early versions had lists of six places, and stored no count.
constexpr int EarlyListLength = 6;
// Bounds the loop when a damaged file gives a huge count: 2000000000 is cut to 10000.
constexpr int LongestList = 10000;

std::string EntryKey(std::string_view stem, int index)
{
    return std::string(stem) + std::to_string(index);
}

void AppendEntry(TGuarded<TTextInfoBundle>& list, std::string_view name, std::string_view path)
{
    // The lock is held for the whole change, so that two appends at once both survive, as they
    // might not with Get and an assignment.
    list.Update([&](TTextInfoBundle& entries) { entries.push_back({std::string(name), std::string(path)}); });
}

void LoadList(const TAutoFile& file, const TListKeys& keys, TGuarded<TTextInfoBundle>& list)
{
    // A missing count tries the places 0 to 5, and a negative one tries none. A place that lacks
    // its name or path is skipped, so gaps close up: entries at 0 and 3 become neighbours.
    const int count = std::min(file.IntegerOr(keys.Count, EarlyListLength), LongestList);
    for (int i = 0; i < count; ++i)
        if (TTextInfo entry;
            file.GetString(EntryKey(keys.Name, i), entry.Name) && file.GetString(EntryKey(keys.Path, i), entry.Info))
            AppendEntry(list, entry.Name, entry.Info);
}

void SaveList(TAutoFile& file, const TListKeys& keys, const TTextInfoBundle& list)
{
    file.AddInteger(keys.Count, static_cast<int>(list.size()));
    for (int i = 0; i < std::ssize(list); ++i) {
        file.AddString(EntryKey(keys.Name, i), list[i].Name);
        file.AddString(EntryKey(keys.Path, i), list[i].Info);
    }
}

template <typename TChoice>
void LoadChoice(const std::string& text, std::span<const std::string_view> texts, TRelaxed<TChoice>& option)
{
    // An unknown or missing text leaves the option as it was. "HIGH" is at place 1 and gives
    // choice 1.
    if (const auto found = std::ranges::find(texts, text); found != texts.end())
        option = static_cast<TChoice>(found - texts.begin());
}

std::string_view ChoiceText(std::span<const std::string_view> texts, std::size_t choice, std::size_t fallback)
{
    // A choice beyond the table is written as the fallback, not read past the table's end.
    return texts[choice < texts.size() ? choice : fallback];
}

int OutputCountOrDefault(int count)
{
    // Takes even counts from 2 to 32: 16 stays, while 7, 34 and the 0 that Load passes for a
    // missing key become 4.
    return count >= 2 && count <= 32 && count % 2 == 0 ? count : 4;
}

TBytes ContentOrNothing(std::string_view fileName)
{
    // The extra options need not exist, so a file that cannot be read counts as empty.
    try {
        return ReadFileBytes(fileName);
    } catch (const EFileError&) {
        return {};
    }
}

} // namespace

bool TKestuOptions::Load(std::string_view fileName)
{
    // Whatever a damaged file still holds is used.
    TSettingsFile settings{std::string(fileName)};
    const TAutoFile& file = settings.Document();

    BrowserFontSize = file.IntegerOr("BrowserFontSize", BrowserFontSize);
    LastDrumKitDir = file.StringOr("LastDrumKitDir");
    AutoSelectPad = file.BooleanOr("AutoSelectPad", false);
    DefaultNumberOfOutputs = OutputCountOrDefault(file.IntegerOr("DefaultNumberOfOutputs", 0));
    // Stored as a percentage: 75 gives 0.75, while 150 is held to 100 and gives 1.0.
    PreviewVolume = static_cast<float>(std::clamp(file.IntegerOr("PreviewVolume", 75), 0, 100) / 100.0);
    PreviewOn = file.BooleanOr("PreviewOnOff", true);
    CurSkinDirectory = file.StringOr("SkinDirectory");
    for (const auto& [key, option, missing] : SwitchKeys)
        this->*option = file.BooleanOr(key, missing);
    LastCellDir = file.StringOr("LastPadDir");
    LoadChoice(file.StringOr("EmbedSamples"), EmbedSamplesTexts, EmbedSamples);
    LoadChoice(file.StringOr("SampleLoadQuality"), LoadQualityTexts, SampleLoadQuality);

    // Early versions knew one sample editor.
    if (std::string editor; file.GetString("WaveEditor", editor))
        AddSampleEditor(ExtractFileNameNoExt(FromStoredPath(editor)), editor);
    for (const TListKeys& keys : ListKeys)
        LoadList(file, keys, this->*keys.List);

    TIniFile extra;
    extra.LoadFromStream(ContentOrNothing(ExtractFilePath(fileName) + "ExtraOptions.ini"));
    if (extra.Exists("ExtraOptions", "ShowLoopPlayMode"))
        ShowLoopPlayMode = !SameText(extra.ReadString("ExtraOptions", "ShowLoopPlayMode", ""), "false");

    settings.Settle(ToDocument());
    return settings.MayBeWrittenOver();
}

void TKestuOptions::Save(std::string_view fileName) const
{
    WriteSettingsFile(fileName, ToDocument());
}

TAutoFile TKestuOptions::ToDocument() const
{
    TAutoFile file;
    file.AddInteger("BrowserFontSize", BrowserFontSize);
    file.AddString("LastDrumKitDir", LastDrumKitDir.Get());
    file.AddBoolean("AutoSelectPad", AutoSelectPad);
    file.AddInteger("DefaultNumberOfOutputs", DefaultNumberOfOutputs);
    // Rounding matters: a float of 0.29 times 100 lies just below 29, and would be cut to 28.
    file.AddInteger("PreviewVolume", Round(PreviewVolume * 100.0));
    file.AddBoolean("PreviewOnOff", PreviewOn);
    file.AddString("SkinDirectory", CurSkinDirectory.Get());
    for (const TSwitchKey& entry : SwitchKeys)
        file.AddBoolean(entry.Key, this->*entry.Option);
    file.AddString("LastPadDir", LastCellDir.Get());
    file.AddString("EmbedSamples", ChoiceText(EmbedSamplesTexts, EmbedSamples, esWhenRequired));
    file.AddString("SampleLoadQuality", ChoiceText(LoadQualityTexts, SampleLoadQuality, slStandardQuality));
    for (const TListKeys& keys : ListKeys)
        SaveList(file, keys, (this->*keys.List).Get());
    return file;
}

void TKestuOptions::AutoSetOptions()
{
    // TKestuGlobals calls this only when there is no options file, so a stored list does not gain
    // the editor again at each start.
    try {
        const auto folder = ReadRegistryValue(rrCurrentUser, R"(\Software\Image-Line\Shared\Paths)", "Edison");
        const std::string program = JoinPath(std::get<std::string>(folder), "Edison.exe");
        if (FileExists(program) && GetNumberOfSampleEditors() < EarlyListLength)
            AddSampleEditor("Edison", program);
    } catch (const std::exception&) {
        // That editor is not installed.
    }
}

void TKestuOptions::AddSampleDir(std::string_view name, std::string_view fullPath)
{
    // The path is taken as given: whether it exists or is listed already is left to the caller.
    AppendEntry(SampleDirs, name, fullPath);
}

void TKestuOptions::AddDrumKitDir(std::string_view name, std::string_view fullPath)
{
    AppendEntry(DrumKitDirs, name, fullPath);
}

void TKestuOptions::AddSampleEditor(std::string_view name, std::string_view fullPath)
{
    AppendEntry(SampleEditors, name, fullPath);
}

} // namespace kestu::shared
