/*
 * Keeps the channel, note range and root note of the pads in INI sections, and also reads an older
 * container form. INI reading and writing go through one table of keys, so they agree on names and
 * offsets. Loading fills a copy of the caller's map, which replaces the original as the last step,
 * so an exception on the way changes nothing.
 */
#include "kitfiles/TriggerMapFile.h"

#include "kitfiles/KitFileError.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/AutoFile.h"
#include "shared/IniFile.h"

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

struct TTriggerKey {
    std::string_view Name;
    TTriggerMap::TBytePerPad TTriggerMap::*Values;
    /// What the file adds to the value: people count channels from 1.
    std::uint8_t Offset;
};

constexpr TTriggerKey TriggerKeys[] = {
    {"Channel", &TTriggerMap::Channel, 1},
    {"LowNote", &TTriggerMap::LowNote, 0},
    {"HighNote", &TTriggerMap::HighNote, 0},
    {"RootNote", &TTriggerMap::RootNote, 0},
};

std::string TriggerSection(int pad)
{
    return "Pad_" + std::to_string(pad + 1);
}

void ReadIniTriggerMap(const std::string& fileName, TTriggerMap& map)
{
    TIniFile ini;
    ini.LoadFromFile(fileName);
    for (int pad = 0; pad < PadCount; ++pad) {
        for (const TTriggerKey& key : TriggerKeys) {
            std::uint8_t& value = (map.*key.Values)[pad];
            // The present value serves as the default, with the offset added so that a missing key
            // comes back unchanged: channel 9 is offered as 10 and stored as 9 again.
            const std::int64_t stored = ini.ReadInteger(TriggerSection(pad), key.Name, value + key.Offset);
            value = static_cast<std::uint8_t>(stored - key.Offset);
        }
    }
}

void ReadContainerTriggerMap(const std::string& fileName, TTriggerMap& map)
{
    TAutoFile document;
    if (!document.LoadFromFile(fileName))
        throw EDamagedFile();
    for (int pad = 0; pad < PadCount; ++pad) {
        int note = 0;
        // The keys here count pads from 0, the INI sections from 1: pad 0 is "TriggerPad0" here
        // and "Pad_1" there.
        if (!document.GetInteger("TriggerPad" + std::to_string(pad), note))
            continue;
        // This form has one note for a pad and no channel, so a stored 38 becomes low, high and
        // root note alike.
        map.Channel[pad] = AnyChannel;
        map.LowNote[pad] = map.HighNote[pad] = map.RootNote[pad] = static_cast<std::uint8_t>(note);
    }
}

} // namespace

void LoadTriggerMap(const std::string& fileName, TTriggerMap& map)
{
    TTriggerMap read = map;
    read.TriggerMapFile = ExtractFileName(fileName);
    // With a missing file or another extension the map takes the new name and keeps its values.
    if (FileExists(fileName)) {
        if (HasExtension(fileName, ".ini"))
            ReadIniTriggerMap(fileName, read);
        else if (HasExtension(fileName, ".map"))
            ReadContainerTriggerMap(fileName, read);
    }
    map = std::move(read);
}

void SaveTriggerMap(const std::string& fileName, const TTriggerMap& map)
{
    TIniFile ini;
    for (int pad = 0; pad < PadCount; ++pad)
        for (const TTriggerKey& key : TriggerKeys)
            ini.WriteInteger(TriggerSection(pad), key.Name, (map.*key.Values)[pad] + key.Offset);
    ini.SaveToFile(fileName);
}

} // namespace kestu::kitfiles
