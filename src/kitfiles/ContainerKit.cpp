/*
 * Reads kits and single pads from the key-value container. A pad's keys join a prefix, such as
 * Pad0 or CellKeyPrefix, with a field name; those of a layer also carry its index, as in
 * Pad0LayersVelocityMin3. Defaults go into the record first and the keys that are present
 * overwrite them, so the order of the reads matters. Both load functions check that the document
 * holds the expected keys before they read a pad.
 */
#include "kitfiles/ContainerKit.h"

#include "audio/AbSampleClass.h"
#include "kitfiles/KitFields.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/PadLimits.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

/// The container holds the mode's ordinal, the description its name.
constexpr std::string_view LayerModesByOrdinal[] = {"Single",     "RoundRobin", "Random",    "Velocity",
                                                    "LayerTight", "LayerLoose", "VelocityEx"};

// Each leaves the value alone when the key is missing.
void ReadKey(const TAutoFile& document, const std::string& key, bool& value)
{
    document.GetBoolean(key, value);
}

void ReadKey(const TAutoFile& document, const std::string& key, int& value)
{
    document.GetInteger(key, value);
}

void ReadKey(const TAutoFile& document, const std::string& key, float& value)
{
    value = document.FloatOr(key, value);
}

void ReadKey(const TAutoFile& document, const std::string& key, std::string& value)
{
    value = document.StringOr(key, value);
}

// The type of each field's member pointer picks the ReadKey overload. These take non-const
// references, so a member that is not a bool, int, float or string does not compile. Fields with
// an empty ContainerName are passed over and keep their value.
template <typename TRecord, std::size_t Count>
void ReadKeys(const TAutoFile& document, const std::string& prefix, const TKitField<TRecord> (&fields)[Count],
              TRecord& record)
{
    for (const auto& field : fields)
        if (!field.ContainerName.empty())
            std::visit(
                [&](auto member) { ReadKey(document, prefix + std::string(field.ContainerName), record.*member); },
                field.Member);
}

void ReadVelocityRange(const TAutoFile& document, const std::string& layers, const std::string& number,
                       TLayerRecord& layer)
{
    float min = document.FloatOr(layers + "VelocityMin" + number, 0.0f);
    float max = document.FloatOr(layers + "VelocityMax" + number, 1.0f);
    // Kits saved by early versions hold velocities as 0..127.
    if (min > 1.1f || max >= 1.1f) {
        // One value over the limit converts both: 64 and 127 become about 0.504 and 1. The limit
        // lies a little above 1, so a maximum of 1.05 still counts as a fraction and is clamped to
        // 1.
        min /= 127.0f;
        max /= 127.0f;
    }
    layer.VelocityMin = std::clamp(min, 0.0f, 1.0f);
    layer.VelocityMax = std::clamp(max, 0.0f, 1.0f);
}

void ReadContainerLayer(const TAutoFile& document, const std::string& layers, int index, bool embedded,
                        TLayerRecord& layer)
{
    const std::string number = std::to_string(index);
    // Read before the check for a sample, so an empty layer gets its velocity range too.
    ReadVelocityRange(document, layers, number, layer);
    if (!embedded)
        layer.SampleFileProjectRelativePath = document.StringOr(layers + "SampleFile_ProjectRelative" + number);
    // This key decides whether the layer is in use, for embedded samples as well.
    layer.DataIsValid = document.GetString(layers + "SampleFile" + number, layer.SampleFile);
    if (!layer.DataIsValid)
        return;

    const std::string sampleData = layers + "SampleData" + number;
    if (embedded) {
        auto sample = std::make_shared<audio::TAbSampleClass>();
        sample->Load(sampleData, document);
        if (sample->SampleRate() < LowestSampleRate)
            sample->SetSampleRate(audio::StandardSampleRate);
        layer.SampleClass = std::move(sample);
    }

    // Early versions kept the markers with the sample alone.
    ReadKey(document, sampleData + "LoopStart", layer.LoopStart);
    ReadKey(document, sampleData + "LoopEnd", layer.LoopEnd);
    // The layer's own keys come second and win where both exist; a missing one leaves the sample's
    // marker in place.
    ReadKey(document, layers + "LoopStart" + number, layer.LoopStart);
    ReadKey(document, layers + "LoopEnd" + number, layer.LoopEnd);

    layer.AmpEnvType = StoredAHDR; // The only kind there was before the key existed.
    // Must follow the default envelope type, which would otherwise replace what the kit holds.
    ReadKeys(document, layers + "LayerPar" + number, LayerFields, layer);
}

// Ignores letter case. A name shorter than the prefix is compared at its own length and so does
// not match.
bool HasKeyStartingWith(const TAutoFile& document, std::string_view prefix)
{
    const auto& items = document.ItemList();
    return std::any_of(items.begin(), items.end(), [&](const TAutoFile::TItem& item) {
        return SameText(std::string_view(item.Name).substr(0, prefix.size()), prefix);
    });
}

} // namespace

bool HoldsKit(const TAutoFile& document)
{
    // Names match in any letter case of A to Z, as everywhere in a document.
    const auto isKitKey = [](const TAutoFile::TItem& item) {
        const std::string_view name = item.Name;
        const auto startsWith = [name](std::string_view prefix) {
            return SameText(name.substr(0, prefix.size()), prefix);
        };
        // The first digit must stand at index 3: Pad0LayersLayerMode passes, while PadIndex0 has
        // its first digit at index 8.
        const bool isPadKey = startsWith("Pad") && name.find_first_of("0123456789") == 3;
        return isPadKey || startsWith("DrumKitInfo");
    };
    return std::any_of(document.ItemList().begin(), document.ItemList().end(), isKitKey);
}

// Counts from 0. Pad1 also begins the keys of Pad10, so a pad's values have to be looked up by
// whole key names.
std::string PadKeyPrefix(int padIndex)
{
    return "Pad" + std::to_string(padIndex);
}

TKestuData LoadDrumKitAutoFile(const std::string& fileName)
{
    TKestuData data;
    if (!HasExtension(fileName, ".dkt"))
        throw EKitFileError("This is not a Kestu drumkit file");

    TAutoFile document;
    if (!document.LoadFromFile(fileName) || !HoldsKit(document))
        throw EDamagedFile();

    ReadDrumKitInfoFromAutoFile(document, data);
    // Replaces the name and flag that were stored in the container. This must come after
    // ReadDrumKitInfoFromAutoFile, which assigns the whole DrumKitInfo.
    data.DrumKitInfo.FileName = fileName;
    data.DrumKitInfo.Loaded = true;
    ReadPadsFromAutoFile(document, data);
    return data;
}

TAutoFile LoadCellAutoFile(const std::string& fileName)
{
    TAutoFile document;
    if (!document.LoadFromFile(fileName) || !HasKeyStartingWith(document, CellKeyPrefix))
        throw EDamagedFile();
    // The engine's pads pass over what they cannot read; this reader says what is wrong.
    static_cast<void>(ReadPadFromAutoFile(document, CellKeyPrefix));
    return document;
}

void ReadDrumKitInfoFromAutoFile(const TAutoFile& document, TKestuData& data)
{
    data.DrumKitInfo = {.DataIsValid = true,
                        .FileName = document.StringOr("DrumKitInfoFilename"),
                        .KitName = document.StringOr("DrumKitInfoKitName", "A drumkit"),
                        .Loaded = document.BooleanOr("DrumKitInfoLoaded", false)};
}

void ReadPadsFromAutoFile(const TAutoFile& document, TKestuData& data)
{
    for (int i = 0; i < PadCount; ++i)
        data.Pads[i] = ReadPadFromAutoFile(document, PadKeyPrefix(i));
}

TPadData ReadPadFromAutoFile(const TAutoFile& document, std::string_view prefix)
{
    const std::string root(prefix);
    TPadData pad;
    pad.DataIsValid = true;

    // A kit older than one of these keys played as follows.
    pad.FxModuleFxType = "None";
    pad.ReleaseMode = "na";
    pad.VoiceMode = "Mono";
    int layerMode = lmSingle;

    ReadKeys(document, root, PadFields, pad);
    ReadKey(document, root + "LayersLayerMode", layerMode);
    // Guards the table's index: 3 gives Velocity, and an ordinal out of range leaves the record's
    // own LayerMode.
    if (layerMode >= lmSingle && layerMode <= lmVelocityEx)
        pad.LayerMode = LayerModesByOrdinal[layerMode];

    // Comes after the pad's fields, because SampleDataEmbeded decides whether the layers take
    // their samples from the document.
    for (int i = 0; i < MaxLayers; ++i)
        ReadContainerLayer(document, root + "Layers", i, pad.SampleDataEmbeded, pad.Layers[i]);
    return pad;
}

} // namespace kestu::kitfiles
