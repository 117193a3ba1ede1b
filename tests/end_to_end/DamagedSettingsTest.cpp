#include "host/Instance.h"
#include "shared/KestuOptions.h"
#include "support/InstalledModule.h"

#include <gmock/gmock.h>

#include <functional>

namespace kestu::test {
namespace {

using namespace platform;

enum TKept { kAll, kBeforeTheCut, kNothing };

/// One of the files that the module reads as it loads and writes as it unloads.
struct TSettingsFile {
    std::string Name;
    std::string Whole;
    /// Where a cut goes into the middle of a value near the end.
    std::size_t Cut;
    /// What a file that the module wrote holds, in a few words.
    std::function<std::vector<std::string>(const std::string& path)> Held;
    std::vector<std::string> All, BeforeTheCut;
};

std::string BytesOf(const shared::TAutoFile& document)
{
    TBytes bytes;
    document.SaveToMemoryStream(bytes);
    return std::string(AsChars(bytes));
}

TSettingsFile Options(const TTempFolder& folder)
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

TSettingsFile MidiMap()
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
            {"20", "-1"}};
}

// The module writes its settings over these files as it unloads: a damage must not cost what they still hold.
TEST(DamagedSettings, KeepWhatTheyHoldOrACopyBesideThroughALoadAndAnUnload)
{
    const TTempFolder sources;
    const TSettingsFile files[] = {Options(sources), MidiMap()};
    const struct {
        const char* what;
        std::function<std::string(const std::string& whole, std::size_t cut)> damage;
        TKept kept;
        bool copied;
    } damages[] = {
        {"end marker cut off", [](const std::string& whole, std::size_t) { return whole.substr(0, whole.size() - 4); },
         kAll, false},
        {"garbage for an end marker",
         [](const std::string& whole, std::size_t) { return whole.substr(0, whole.size() - 4) + "\xDE\xAD\xBE"; }, kAll,
         false},
        {"garbage after the end", [](const std::string& whole, std::size_t) { return whole + "\x13\x37"; }, kAll,
         false},
        {"cut in the middle of a value", [](const std::string& whole, std::size_t cut) { return whole.substr(0, cut); },
         kBeforeTheCut, false},
        {"cut in its head", [](const std::string& whole, std::size_t) { return whole.substr(0, 20); }, kNothing, true},
        {"empty", [](const std::string&, std::size_t) { return std::string(); }, kNothing, false},
        {"foreign", [](const std::string&, std::size_t) { return std::string("RIFF\x24\0\0\0WAVEfmt ", 16); }, kNothing,
         true},
    };
    for (const auto& [what, damage, kept, copied] : damages) {
        TInstalledModule installed;
        for (const TSettingsFile& file : files)
            installed.Folder.Write("Kestu Data/" + file.Name, damage(file.Whole, file.Cut));
        host::TInstance{installed.Module()};
        installed.Unload();

        for (const TSettingsFile& file : files) {
            const std::string path = JoinPath(installed.DataDir, file.Name);
            const std::vector<std::string> expected = kept == kAll            ? file.All
                                                      : kept == kBeforeTheCut ? file.BeforeTheCut
                                                                              : std::vector<std::string>{};
            EXPECT_EQ(file.Held(path), expected) << file.Name << ", " << what;
            const bool isCopied = FileExists(path + ".damaged");
            EXPECT_EQ(isCopied, copied) << file.Name << ", " << what;
            if (isCopied) {
                EXPECT_EQ(installed.Folder.Read("Kestu Data/" + file.Name + ".damaged"), damage(file.Whole, file.Cut))
                    << file.Name << ", " << what;
            }
        }
    }
}

} // namespace
} // namespace kestu::test
