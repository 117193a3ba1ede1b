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

void SetMappedRegions(TMasterEffect& instrument, const TTriggerMap& map)
{
    for (int i = 0; i < PadCount; ++i)
        instrument.MutablePads()[i].SetRegion(MappedRegion(map, i));
}

/// Whether the trigger-map folder has a map of that name that would change nothing.
bool IsStoredMapInUse(const TMasterEffect& instrument, const std::string& name)
{
    const auto fileName = kitfiles::FindStoredFile(JoinPath(GetGlobals().Directories.TriggerMapDir, name));
    if (!fileName)
        return false;
    try {
        TTriggerMap stored = instrument.CollectTriggerMap();
        LoadTriggerMap(*fileName, stored);
        return instrument.TriggerMapMatches(stored);
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace

void TMasterEffect::LoadTriggerMap(const std::string& fileName)
{
    if (FileExists(fileName)) {
        TTriggerMap map = CollectTriggerMap();
        kitfiles::LoadTriggerMap(fileName, map);
        SetMappedRegions(*this, map);
        fTriggerMapFileName = map.TriggerMapFile;
    }
    InvalidateDisplay();
}

void TMasterEffect::SaveTriggerMap(const std::string& fileName)
{
    kitfiles::SaveTriggerMap(fileName, CollectTriggerMap());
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
    SetMappedRegions(*this, map);
    const std::string name = kitfiles::StoredFileName(map.TriggerMapFile);
    fTriggerMapFileName = IsStoredMapInUse(*this, name) ? name : std::string();
}

} // namespace kestu::instrument
