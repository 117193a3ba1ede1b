/*
 * Carries pads to and from the records that a kit keeps of them. On loading, a record is first
 * brought within its limits, then a scratch pad is built from it layer by layer, and the pad's own
 * settings follow. On saving, a snapshot of the pad's layers is copied into a fresh record. The
 * member pointer tables serve both directions. FindKitPadFiles can run the file search ahead and
 * leave its results in the pad reads under the record's layer index, where BuildKitPad picks them
 * up. The instrument's finder holds a current pad and layer, so both are set before it searches.
 */
#include "instrument/PadRecords.h"

#include "engine/ModeTexts.h"
#include "engine/PadReads.h"
#include "instrument/MasterEffect.h"
#include "kitfiles/PadLimits.h"
#include "kitfiles/StoredFile.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

namespace kestu::instrument {

using engine::TDrumPad;
using engine::TLayerManager;
using engine::TLayerPar;
using kitfiles::TLayerRecord;
using kitfiles::TPadData;

namespace {

/// A setting that a record and a layer hold alike.
template <typename T>
struct TLayerSetting {
    T TLayerRecord::*Stored;
    shared::TRelaxed<T> TLayerPar::*Live;
};

// ApplyLayerRecord and DescribeLayer both walk this table, so one row makes a setting load and
// save. P1 and P2 of the record go with L1 and L2 of the layer.
constexpr TLayerSetting<float> LayerNumbers[] = {
    {&TLayerRecord::AmpAttack, &TLayerPar::AmpAttack},
    {&TLayerRecord::AmpHold, &TLayerPar::AmpHold},
    {&TLayerRecord::AmpDecay, &TLayerPar::AmpDecay},
    {&TLayerRecord::AmpSustain, &TLayerPar::AmpSustain},
    {&TLayerRecord::AmpRelease, &TLayerPar::AmpRelease},
    {&TLayerRecord::P1, &TLayerPar::L1},
    {&TLayerRecord::P2, &TLayerPar::L2},
    {&TLayerRecord::T1, &TLayerPar::T1},
    {&TLayerRecord::T2, &TLayerPar::T2},
    {&TLayerRecord::Pitch, &TLayerPar::SamplePitch},
    {&TLayerRecord::Volume, &TLayerPar::SampleVolume},
    {&TLayerRecord::SampleOffset, &TLayerPar::SampleOffset},
};

// Separate from the numbers only because the member pointers are typed: a row here points at a
// bool on both sides.
constexpr TLayerSetting<bool> LayerSwitches[] = {
    {&TLayerRecord::AmpEnvIsOn, &TLayerPar::AmpEnvIsOn},
    {&TLayerRecord::PitchEnvIsOn, &TLayerPar::PitchEnvIsOn},
    {&TLayerRecord::SampleReverse, &TLayerPar::IsSampleReversed},
    {&TLayerRecord::PhaseFlip, &TLayerPar::PhaseFlip},
    {&TLayerRecord::IsNormalised, &TLayerPar::IsNormalised},
};

/// A number that a record and a pad hold alike, and that cells carry too.
struct TPadNumber {
    float TPadData::*Stored;
    // The pad's side goes through its getter and setter, so whatever a setter does besides storing
    // also happens on loading.
    float (TDrumPad::*Get)() const;
    void (TDrumPad::*Set)(float);
};

// BuildCellPad applies these rows in order, after the effect type. The two effect parameters would
// otherwise be overwritten when the type is set.
constexpr TPadNumber PadNumbers[] = {
    {&TPadData::FxModuleParOne, &TDrumPad::FxParOne, &TDrumPad::SetFxParOne},
    {&TPadData::FxModuleParTwo, &TDrumPad::FxParTwo, &TDrumPad::SetFxParTwo},
    {&TPadData::VelToAmp, &TDrumPad::VelToAmp, &TDrumPad::SetVelToAmp},
    {&TPadData::VelToFxParOne, &TDrumPad::VelToFxParOne, &TDrumPad::SetVelToFxParOne},
    {&TPadData::VelToFxParTwo, &TDrumPad::VelToFxParTwo, &TDrumPad::SetVelToFxParTwo},
    {&TPadData::Volume, &TDrumPad::Volume, &TDrumPad::SetVolume},
    {&TPadData::Pitch, &TDrumPad::Pitch, &TDrumPad::SetPitch},
    {&TPadData::Balance, &TDrumPad::Balance, &TDrumPad::SetBalance},
    {&TPadData::HumaniseVelocityAmount, &TDrumPad::HumaniseVelocityAmount, &TDrumPad::SetHumaniseVelocityAmount},
    {&TPadData::HumanisePitchAmount, &TDrumPad::HumanisePitchAmount, &TDrumPad::SetHumanisePitchAmount},
    {&TPadData::HumaniseTimeAmount, &TDrumPad::HumaniseTimeAmount, &TDrumPad::SetHumaniseTimeAmount},
};

// Tries the absolute path, then the project-relative one, then the finder, and the first hit wins.
// Gives nothing if all three fail, or if the first two fail and the record names no file.
std::optional<std::string> FindLayerFile(const TLayerRecord& record, shared::TFileFinder& finder)
{
    if (auto found = kitfiles::FindStoredFile(record.SampleFileAbsolutePath))
        return found;

    // Outside a project this path is merely where the sample once was: a copied kit prefers its own copy.
    const std::string projectFolder = shared::GetGlobals().HostProperties.HostProjectPath.Get();
    // Worked out only to see whether the kit has its own copy. The path is not returned from here;
    // such a copy is left to the finder below.
    const std::string inKitFolder = shared::TFileFinder::ExpandDrumKitMacro(record.SampleFile, finder.BaseFilePath());
    const std::string& projectRelative = record.SampleFileProjectRelativePath;
    // With a project open, the relative path is tried even if the kit folder holds a copy. Without
    // one, it is tried only if the kit folder has none.
    if (!projectRelative.empty() && (!projectFolder.empty() || !kitfiles::FindStoredFile(inKitFolder)))
        if (auto found = kitfiles::FindStoredFile(shared::ResolveRelativePath(projectRelative, projectFolder)))
            return found;

    // A layer that names no file is nothing to ask the user about.
    std::string fileName = record.SampleFile;
    if (!kitfiles::StoredFileName(fileName).empty() && finder.FileFound(fileName))
        return fileName;
    return std::nullopt;
}

/// An embedded sample is taken from the record; only where that fails is its file sought.
bool IsTakenFromRecord(const TPadData& pad, const TLayerRecord& layer)
{
    // Both tests are needed: a pad that embeds its samples can still hold a layer without one, and
    // that layer's file must be sought.
    return pad.SampleDataEmbeded && layer.SampleClass;
}

// Here `slot` is the layer's index in the record, under which FindKitPadFiles noted its result. It
// is not the position in the layer set, which is lower once an earlier layer has been left out.
bool AddLayerFromFile(TMasterEffect& instrument, const TLayerRecord& record, int slot, TLayerManager& layers,
                      engine::TPadReads& reads)
{
    const std::string* found = reads.Found(slot);
    // Three cases: a null pointer means that nobody has searched yet, so the search happens now;
    // an empty string means that a search found nothing, so it is not repeated; anything else is
    // the path to read.
    const auto fileName = found ? (found->empty() ? std::nullopt : std::optional(*found))
                                : FindLayerFile(record, instrument.FileFinder());
    if (!fileName)
        return false;
    engine::TLayerRef layer = reads.TakeLayer(slot, *fileName);
    // What the layer set hands back is the empty slot that the layer took, which no voice has played.
    if (layers.TakeLayer(layer))
        return true;
    // Reached only when a file was found but the layer set did not accept what was read from it. A
    // file that was not found has already returned above without a report.
    instrument.ReportSampleError(*fileName);
    return false;
}

bool AddEmbeddedLayer(const TLayerRecord& record, const std::string& kitFolder, TLayerManager& layers)
{
    // The range runs from frame 0 over all the frames, so the whole embedded sample is loaded.
    if (!record.SampleClass || !layers.LoadFromSample(*record.SampleClass, 0, record.SampleClass->SampleFrames()))
        return false;
    const std::string path = shared::TFileFinder::ExpandDrumKitMacro(record.SampleFile, kitFolder);
    // The layer just loaded is the last in the set. Its name is the file on disk if there is one,
    // and otherwise the expanded path in the platform's form, so an embedded sample keeps a name
    // even where no such file exists.
    layers.GetSampleClass(layers.SampleCount() - 1)
        ->SetFilename(kitfiles::FindStoredFile(path).value_or(platform::FromStoredPath(path)));
    return true;
}

/// Keeps a layer whose sample cannot be had, to be written back as it was read.
bool AddMissingLayer(const TLayerRecord& record, const std::string& kitFolder, TLayerManager& layers)
{
    // Turns the record's unset mark into no value. DescribeLayer turns it back, so a missing
    // layer's markers are saved as they were read.
    const auto marker = [](int frame) { return frame == kitfiles::UnsetMarker ? std::nullopt : std::optional(frame); };
    const std::string fileName = record.SampleFileAbsolutePath.empty()
                                     ? shared::TFileFinder::WhereNamed(record.SampleFile, kitFolder)
                                     : platform::FromStoredPath(record.SampleFileAbsolutePath);
    return layers.AddMissingLayer(fileName, marker(record.LoopStart), marker(record.LoopEnd));
}

// Here `slot` is the position in the layer set. The layer must already be there, as its settings
// are written straight into it.
void ApplyLayerRecord(const TLayerRecord& record, TLayerManager& layers, int slot)
{
    const engine::TLayerRef layer = layers.GetLayerData(slot);
    // An unset start becomes the first frame and an unset end the last: for a sample of 1000
    // frames, 0 and 999.
    layer->Sample.SetLoopStart(record.LoopStart == kitfiles::UnsetMarker ? 0 : record.LoopStart);
    layer->Sample.SetLoopEnd(record.LoopEnd == kitfiles::UnsetMarker ? layer->Sample.SampleFrames() - 1
                                                                     : record.LoopEnd);
    layers.SetVelocityRange(slot, {record.VelocityMin, record.VelocityMax});

    TLayerPar& par = layer->Parameters;
    for (const auto& number : LayerNumbers)
        par.*number.Live = record.*number.Stored;
    for (const auto& flag : LayerSwitches)
        par.*flag.Live = record.*flag.Stored;
    // Pan and envelope type stand outside the tables because one goes through a setter and the
    // other is stored as a number that must be converted. A number without a matching type leaves
    // the layer's type alone.
    par.SetSamplePan(record.Balance);
    if (const auto type = engine::AmpEnvTypeFromNumber(record.AmpEnvType))
        par.AmpEnvType = *type;
}

// Each valid layer is tried in up to three ways: from the embedded sample, from its file, and as a
// missing layer. The chain stops at the first success, so a layer is added once at most.
void LoadRecordedLayers(TMasterEffect& instrument, const TPadData& record, TLayerManager& layers,
                        engine::TPadReads& reads)
{
    for (int i = 0; i < shared::MaxLayers; ++i) {
        const TLayerRecord& layer = record.Layers[i];
        if (!layer.DataIsValid)
            continue;
        instrument.FileFinder().SetCurrentLayer(i);
        // Taken before the layer is added. New layers go to the end, so the old count is the
        // position that this one will get.
        const int slot = layers.SampleCount();
        const std::string kitFolder = instrument.FileFinder().BaseFilePath();
        // A missing layer is saved without frames even in a pad that embeds its samples.
        const bool added = (record.SampleDataEmbeded && AddEmbeddedLayer(layer, kitFolder, layers)) ||
                           AddLayerFromFile(instrument, layer, i, layers, reads) ||
                           AddMissingLayer(layer, kitFolder, layers);
        if (!added)
            continue;
        ApplyLayerRecord(layer, layers, slot);
        // The selected layer is recorded by its index in the record and must be translated. If
        // layers 0, 1 and 2 are recorded and 1 is left out, layer 2 lands in slot 1, and a
        // recorded index of 2 selects slot 1.
        if (i == record.LayerIndex)
            layers.SetLayerIndex(slot);
    }
}

/// All that makes the pad's sound. The record is within its limits.
std::unique_ptr<TDrumPad> BuildCellPad(TMasterEffect& instrument, int padIndex, const TPadData& record,
                                       engine::TPadReads& reads)
{
    // All loading is done on this scratch pad, so the instrument's own pad is not changed while
    // files are sought and read.
    auto pad = instrument.NewScratchPad(instrument.Pads()[padIndex]);
    instrument.FileFinder().SetCurrentPad(padIndex);
    LoadRecordedLayers(instrument, record, pad->LayerManager(), reads);
    // A text that names no known mode leaves the scratch pad's mode as it is.
    if (const auto mode = engine::LayerModeFromText(record.LayerMode))
        pad->LayerManager().SetLayerMode(*mode);

    pad->SetFxType(record.FxModuleFxType); // First, because it sets the effect's parameters.
    for (const TPadNumber& number : PadNumbers)
        ((*pad).*number.Set)(record.*number.Stored);
    pad->SetPadName(record.PadName);
    pad->SetCustomName(record.CustomName);
    return pad;
}

// Falls back from the file's name to the sample's own name and then to a made-up one, so the
// record has a name to go by. Pad index 2 and slot 0 give "Sample_3_1", both counted from one.
std::string RecordedSampleFile(const audio::TAbSampleClass& sample, int padIndex, int slot)
{
    const std::string fileName = sample.Filename();
    std::string name = platform::ExtractFileName(fileName);
    if (name.empty())
        name = sample.SampleName();
    if (name.empty())
        name = "Sample_" + std::to_string(padIndex + 1) + "_" + std::to_string(slot + 1);
    return platform::ExtractFilePath(fileName) + name;
}

// Reads slot and velocity range from the caller's snapshot, so the two belong together even if the
// pad's layers are changed meanwhile.
TLayerRecord DescribeLayer(const TLayerManager::TSnapshot& layers, int padIndex, int slot)
{
    const engine::TLayerRef& layer = layers.Slots[slot];
    TLayerRecord record;
    record.DataIsValid = true;
    // Names the layer as owner and its sample as target, so the record refers to the pad's own
    // sample instead of copying the audio.
    record.SampleClass = {layer, &layer->Sample};
    record.SampleFile = RecordedSampleFile(layer->Sample, padIndex, slot);
    if (layer->IsMissing()) {
        record.SampleIsMissing = true;
        // A missing layer's markers come from the values that AddMissingLayer was given, not from
        // its sample.
        record.LoopStart = layer->MissingLoopStart.value_or(kitfiles::UnsetMarker);
        record.LoopEnd = layer->MissingLoopEnd.value_or(kitfiles::UnsetMarker);
    } else {
        record.LoopStart = layer->Sample.LoopStart();
        record.LoopEnd = layer->Sample.LoopEnd();
    }
    record.VelocityMin = layers.Ranges.GetItem(slot).Min;
    record.VelocityMax = layers.Ranges.GetItem(slot).Max;

    const TLayerPar& par = layer->Parameters;
    for (const auto& number : LayerNumbers)
        record.*number.Stored = par.*number.Live;
    for (const auto& flag : LayerSwitches)
        record.*flag.Stored = par.*flag.Live;
    record.Balance = par.SamplePan();
    record.AmpEnvType = engine::AmpEnvTypeToNumber(par.AmpEnvType);
    return record;
}

} // namespace

void FindKitPadFiles(TMasterEffect& instrument, int padIndex, const TPadData& record, engine::TPadReads& reads)
{
    // BuildKitPad limits the record in the same way, so both go through the same layers under the
    // same indexes.
    const TPadData checked = kitfiles::WithinLimits(record);
    instrument.FileFinder().SetCurrentPad(padIndex);
    for (int i = 0; i < shared::MaxLayers; ++i) {
        const TLayerRecord& layer = checked.Layers[i];
        // Nothing is noted for a layer skipped here. Should its embedded sample fail to load
        // later, AddLayerFromFile finds no note and searches then.
        if (!layer.DataIsValid || IsTakenFromRecord(checked, layer))
            continue;
        instrument.FileFinder().SetCurrentLayer(i);
        // The empty string records that the search failed, so that BuildKitPad does not search,
        // and perhaps ask the user, a second time.
        reads.SetFound(i, FindLayerFile(layer, instrument.FileFinder()).value_or(""));
    }
}

std::unique_ptr<TDrumPad> BuildKitPad(TMasterEffect& instrument, int padIndex, const TPadData& record,
                                      engine::TPadReads& reads)
{
    const TPadData checked = kitfiles::WithinLimits(record);
    // BuildCellPad expects a record within its limits, so it gets the checked copy. What follows
    // is what a kit sets and a cell does not.
    auto pad = BuildCellPad(instrument, padIndex, checked, reads);
    pad->SetIsMute(checked.IsMute);
    pad->SetIsSolo(checked.IsSolo);
    pad->SetCurOutput(checked.CurOutput);
    pad->SetCut(checked.Cut);
    pad->SetCutBy(checked.CutBy);
    pad->SetChokeGroup(checked.ChokeGroup);
    pad->SetPadLink(checked.PadLink);
    pad->SetIsLocked(checked.IsLocked);
    if (const auto mode = engine::PlayModeFromText(checked.PlayMode))
        pad->SetPlayMode(*mode);
    if (const auto mode = engine::VoiceModeFromText(checked.VoiceMode))
        pad->SetVoiceMode(*mode);
    return pad;
}

void ApplyPadDataToPad(TMasterEffect& instrument, int padIndex, const TPadData& record)
{
    // Holds no results, so every layer that needs a file is sought and read during this call.
    engine::TPadReads unread;
    const auto ready = BuildCellPad(instrument, padIndex, kitfiles::WithinLimits(record), unread);
    // The pad is handed over only once it is complete, so a half-loaded one never reaches the
    // instrument.
    instrument.SwapInPad(instrument.MutablePads()[padIndex], *ready);
}

TPadData DescribePad(const TDrumPad& pad, int padIndex)
{
    TPadData record;
    record.DataIsValid = true;
    // One snapshot supplies the count, slots, velocity ranges and selected index, so that they
    // agree with one another.
    const TLayerManager::TSnapshot layers = pad.LayerManager().Snapshot();
    for (int slot = 0; slot < layers.SampleCount; ++slot)
        record.Layers[slot] = DescribeLayer(layers, padIndex, slot);
    record.LayerIndex = layers.LayerIndex;
    record.LayerMode = engine::LayerModeToText(pad.LayerManager().LayerMode());

    record.FxModuleFxType = pad.FxType();
    for (const TPadNumber& number : PadNumbers)
        record.*number.Stored = (pad.*number.Get)();
    record.PadName = pad.PadName();
    record.CustomName = pad.CustomName();

    record.IsMute = pad.IsMute();
    record.IsSolo = pad.IsSolo();
    record.CurOutput = pad.CurOutput();
    record.Cut = pad.Cut();
    record.CutBy = pad.CutBy();
    record.PadLink = pad.PadLink();
    record.IsLocked = pad.IsLocked();
    if (pad.PlayMode() != shared::pmLoop)
        record.PlayMode = engine::PlayModeToText(pad.PlayMode());
    record.VoiceMode = engine::VoiceModeToText(pad.VoiceMode());
    return record;
}

} // namespace kestu::instrument
