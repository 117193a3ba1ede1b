/*
 * Moves the pads' note regions between the engine and trigger-map files, and keeps the name of the
 * map in use. Loading and applying both end in SetMappedRegions, which sets regions and name
 * together, while loading and saving both start from CollectTriggerMap, a snapshot of the pads. A
 * map given to ApplyTriggerMap keeps its name only if the trigger-map folder holds a file with
 * equal regions.
 */
#include "instrument/MasterEffect.h"

#include "kitfiles/StoredFile.h"
#include "kitfiles/TriggerMapFile.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"

namespace kestu::instrument {

using namespace platform;
using namespace shared;
using kitfiles::TTriggerMap;

namespace {

TPadRegion MappedRegion(const TTriggerMap& map, int pad)
{
    return {map.Channel[pad], map.LowNote[pad], map.HighNote[pad], map.RootNote[pad]};
}

/// Whether the trigger-map folder has a map of that name with the very regions of `map`.
bool IsStoredMap(const TTriggerMap& map, const std::string& name)
{
    const auto fileName = kitfiles::FindStoredFile(JoinPath(GetGlobals().Directories.TriggerMapDir, name));
    if (!fileName)
        return false;
    try {
        // Starts as a copy, so an entry that the load leaves untouched compares as equal.
        TTriggerMap stored = map;
        LoadTriggerMap(*fileName, stored);
        for (int i = 0; i < PadCount; ++i)
            if (MappedRegion(stored, i) != MappedRegion(map, i))
                return false;
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace

void TMasterEffect::LoadTriggerMap(const std::string& fileName)
{
    if (FileExists(fileName)) {
        TTriggerMap map = CollectTriggerMap();
        // Fills a local map, so a read that raises leaves the pads unchanged. The qualifier is
        // needed because the member of the same name hides the free function.
        kitfiles::LoadTriggerMap(fileName, map);
        SetMappedRegions(map, std::move(map.TriggerMapFile));
    }
    InvalidateDisplay();
}

void TMasterEffect::SaveTriggerMap(const std::string& fileName)
{
    kitfiles::SaveTriggerMap(fileName, CollectTriggerMap());
    // Reached only when the write did not raise, so a failed save keeps the old name.
    fTriggerMapFileName = ExtractFileName(fileName);
}

bool TMasterEffect::TriggerMapMatches(const TTriggerMap& map) const
{
    for (int i = 0; i < PadCount; ++i)
        if (fPads[i].Region() != MappedRegion(map, i))
            return false;
    return true;
}

TTriggerMap TMasterEffect::CollectTriggerMap() const
{
    TTriggerMap map{.DataIsValid = true, .TriggerMapFile = fTriggerMapFileName.Get()};
    for (int i = 0; i < PadCount; ++i) {
        const TPadRegion region = fPads[i].Region();
        map.Channel[i] = static_cast<std::uint8_t>(region.Channel);
        map.LowNote[i] = static_cast<std::uint8_t>(region.LowNote);
        map.HighNote[i] = static_cast<std::uint8_t>(region.HighNote);
        map.RootNote[i] = static_cast<std::uint8_t>(region.RootNote);
    }
    return map;
}

void TMasterEffect::ApplyTriggerMap(const TTriggerMap& map)
{
    SetMappedRegions(map, StoredTriggerMapName(map));
}

std::string TMasterEffect::StoredTriggerMapName(const TTriggerMap& map)
{
    std::string name = kitfiles::StoredFileName(map.TriggerMapFile);
    return IsStoredMap(map, name) ? name : std::string();
}

// `name` comes by value, so LoadTriggerMap can move it out of the very map it passes; only the
// regions are read from `map` here.
void TMasterEffect::SetMappedRegions(const TTriggerMap& map, std::string name)
{
    for (int i = 0; i < PadCount; ++i)
        fPads[i].SetRegion(MappedRegion(map, i));
    fTriggerMapFileName = std::move(name);
}

} // namespace kestu::instrument
