// Reads every input as the options file and as the MIDI map, as the module does when it loads, and writes both over
// it as the module does when it unloads. Nothing may raise, what was written must read back the same, and the input
// must still be on the disk afterwards, as the file or as its copy, unless the reader wrote back all that it held.

#include "instrument/KestuMidiMap.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/KestuOptions.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace kestu;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::string Bytes(const shared::TAutoFile& document)
{
    platform::TBytes bytes;
    document.SaveToMemoryStream(bytes);
    return std::string(platform::AsChars(bytes));
}

/// Whether the input survived the unload: as the file, as its copy, or in what was written over it.
bool IsKept(const std::string& path, platform::TByteSpan input)
{
    const auto holds = [&](const std::string& name) {
        return platform::FileExists(name) && std::ranges::equal(platform::ReadFileBytes(name), input);
    };
    shared::TAutoFile held, written;
    const bool whole = held.LoadFromMemoryStreamKeepingWhatReads(input) == shared::TAutoFile::TReading::Whole;
    const bool writtenWhole = written.LoadFromFile(path);
    const bool holdsAll = std::ranges::all_of(held.ItemList(), [&](const shared::TAutoFile::TItem& item) {
        return std::ranges::find(written.ItemList(), item) != written.ItemList().end();
    });
    return holds(path) || holds(path + ".damaged") || input.empty() || (whole && writtenWhole && holdsAll);
}

template <typename TRead, typename TWrite>
void ReadAndWriteOver(const test::TTempFolder& folder, platform::TByteSpan input, TRead read, TWrite write)
{
    for (const auto& entry : platform::ListFolder(folder.Path()))
        platform::RemoveFile(folder / entry.Name);
    const std::string path = folder.Write("settings", input);
    if (read(path))
        write(path);
    Require(IsKept(path, input));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test::TTempFolder folder;
    const platform::TByteSpan input{data, size};

    shared::TKestuOptions options;
    ReadAndWriteOver(
        folder, input, [&](const std::string& path) { return options.Load(path); },
        [&](const std::string& path) { options.Save(path); });
    shared::TKestuOptions again;
    again.Load(folder / "settings");
    Require(Bytes(again.ToDocument()) == Bytes(options.ToDocument()));

    instrument::TKestuMidiMap map;
    ReadAndWriteOver(
        folder, input, [&](const std::string& path) { return map.LoadFromFile(path); },
        [&](const std::string& path) { map.SaveToFile(path); });
    Require(std::ranges::all_of(map.Items(), [](const instrument::TKestuMidiPar& binding) {
        return binding.MidiCC >= 0 && binding.MidiCC <= 127;
    }));
    instrument::TKestuMidiMap mapAgain;
    mapAgain.LoadFromFile(folder / "settings");
    Require(mapAgain.Items() == map.Items());
    return 0;
}
