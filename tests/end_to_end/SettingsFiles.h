#pragma once

#include "host/Instance.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/KestuOptions.h"
#include "support/InstalledModule.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

namespace kestu::test {

/// One of the files that the module reads as it loads and writes as it unloads.
struct TSettingsFixture {
    std::string Name;
    std::string Whole;
    /// Where a cut goes into the middle of a value near the end.
    std::size_t Cut;
    /// What a file that the module wrote holds, in a few words.
    std::function<std::vector<std::string>(const std::string& path)> Held;
    std::vector<std::string> All, BeforeTheCut;
};

inline std::string BytesOf(const shared::TAutoFile& document)
{
    platform::TBytes bytes;
    document.SaveToMemoryStream(bytes);
    return std::string(platform::AsChars(bytes));
}

inline TSettingsFixture OptionsFile(const TTempFolder& folder)
{
    shared::TKestuOptions options;
    options.LastCellDir = "/cells";
    options.AddSampleDir("Mine", "/mine");
    options.AddSampleDir("Theirs", "/theirs");
    options.Save(folder / "whole.options");
    const std::string whole = folder.Read("whole.options");
    return {"Kestu.options",
            whole,
            whole.find("/theirs") + 3,
            [](const std::string& path) {
                shared::TKestuOptions written;
                written.Load(path);
                std::vector<std::string> held;
                if (!written.LastCellDir.Get().empty())
                    held.push_back(written.LastCellDir.Get());
                for (const auto& sampleDir : written.SampleDirs.Get())
                    held.push_back(sampleDir.Name);
                return held;
            },
            {"/cells", "Mine", "Theirs"},
            {"/cells", "Mine"}};
}

inline TSettingsFixture MidiMapFile()
{
    shared::TAutoFile map;
    map.AddInteger("MappedControlCount", 2);
    for (const auto& [index, kind, controller] : {std::tuple(0, 3, 20), std::tuple(1, 4, 74)}) {
        map.AddInteger("PadIndex" + std::to_string(index), 0);
        map.AddInteger("ParType" + std::to_string(index), kind);
        map.AddInteger("MidiCC" + std::to_string(index), controller);
    }
    const std::string whole = BytesOf(map);
    return {"MidiMap.dat",
            whole,
            whole.rfind("74") + 1,
            [](const std::string& path) {
                shared::TAutoFile written;
                std::vector<std::string> held;
                if (!written.LoadFromFile(path))
                    return std::vector<std::string>{"a damaged file"};
                for (int j = 0; j < written.IntegerOr("MappedControlCount", 0); ++j)
                    held.push_back(written.StringOr("MidiCC" + std::to_string(j)));
                return held;
            },
            {"20", "74"},
            {"20"}};
}

/// Where the length fields of a document as the module writes it lie, its end marker included.
inline std::vector<std::size_t> LengthFields(const std::string& whole)
{
    std::vector<std::size_t> fields;
    for (std::size_t at = 12; at + 4 <= whole.size();) {
        fields.push_back(at);
        std::int32_t length = 0;
        std::memcpy(&length, &whole[at], sizeof length);
        at += 4 + static_cast<std::size_t>(std::max(length, 0));
    }
    return fields;
}

/// At each length field: a cut inside it and one inside what it counts, the values 0, -1 and more than remains, and
/// its lowest and highest byte flipped.
inline std::vector<std::string> DamagesAtEveryField(const std::string& whole)
{
    std::vector<std::string> damages;
    for (const std::size_t field : LengthFields(whole)) {
        damages.push_back(whole.substr(0, field + 2));
        if (field + 5 < whole.size())
            damages.push_back(whole.substr(0, field + 5));
        for (const std::int32_t length : {0, -1, 0x7FFFFFFF}) {
            std::string damaged = whole;
            std::memcpy(&damaged[field], &length, sizeof length);
            damages.push_back(damaged);
        }
        for (const std::size_t byte : {field, field + 3}) {
            std::string damaged = whole;
            damaged[byte] = static_cast<char>(damaged[byte] ^ 0x41);
            damages.push_back(damaged);
        }
    }
    std::erase(damages, whole);
    return damages;
}

/// The copies kept beside a settings file, oldest first.
inline std::vector<std::string> CopiesOf(const std::string& path)
{
    std::vector<std::string> copies;
    for (int number = 1;
         platform::ShortcutExists(path + ".damaged" + (number == 1 ? "" : "-" + std::to_string(number))); ++number)
        copies.push_back(std::string(platform::AsChars(
            platform::ReadFileBytes(path + ".damaged" + (number == 1 ? "" : "-" + std::to_string(number))))));
    return copies;
}

/// Deletes the files in a folder.
inline void ClearFolder(const std::string& folder)
{
    for (const platform::TFolderEntry& entry : platform::ListFolder(folder))
        if (!entry.IsFolder)
            platform::RemoveFile(platform::JoinPath(folder, entry.Name));
}

} // namespace kestu::test
