/*
 * Connects the host's view of the plug-in to the master effect, which does the real work. The
 * constructor fills in the record the host reads and creates the effect; later calls store rates
 * and block sizes in the base class and pass them on. Saving and restoring a state go through the
 * effect's chunk, each after refreshing the project path.
 */
#include "plugin/PlugTemplate.h"

#include "engine/Random.h"
#include "platform/vst/VstText.h"
#include "plugin/PluginModule.h"

#include <algorithm>
#include <chrono>

namespace kestu::plugin {

using namespace platform;

namespace {

/// Announced, but never read.
constexpr int InputCount = 2;

// Matched as whole strings, with case; CanDo answers false for anything else.
constexpr std::string_view Abilities[] = {"receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents",
                                          "sendVstMidiEvent", "receiveVstTimeInfo"};

} // namespace

TPlugTemplate::TPlugTemplate(TAudioMaster audioMaster, const TEffectEntries& entries)
    : AudioEffectX(audioMaster, entries)
{
    AEffect& record = Record();
    record.UniqueID = TPluginModule::Get().UniqueID;
    record.Flags |= efIsSynth | efCanProcessReplacing | efProgramsAreChunks;
    record.NumInputs = InputCount;

    // Calls the base class directly, because this class's own SetSampleRate uses fMasterEffect,
    // which does not exist yet. The rate must be stored before the effect is created with it.
    AudioEffectX::SetSampleRate(GetHostSampleRate());
    RecordHostFacts();
    fMasterEffect = std::make_unique<instrument::TMasterEffect>(instrument::TPlugCreateInfo{SampleRate()});
    fMasterEffect->SetHost(this);
    // The counts come from the effect, so they can be filled in only once it exists.
    record.NumParams = fMasterEffect->KestuParameters().Count();
    record.NumOutputs = fMasterEffect->InitialOutputCount();
    engine::SeedRandom(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void TPlugTemplate::SetSampleRate(float sampleRate)
{
    AudioEffectX::SetSampleRate(sampleRate);
    // Passes on the rate the base class now holds, not the argument, so both work with the same
    // value.
    fMasterEffect->SetSampleRate(SampleRate());
}

void TPlugTemplate::SetBlockSize(int blockSize)
{
    AudioEffectX::SetBlockSize(blockSize);
    fMasterEffect->SetBlockSize(BlockSize());
}

TByteSpan TPlugTemplate::GetChunk()
{
    // With samples in it, two at once may be more than a 32-bit host has room for.
    fChunkData = TBytes();
    RefreshProjectPath();
    fChunkData = fMasterEffect->GetChunk();
    // The caller gets a view into fChunkData, which the next GetChunk replaces.
    return fChunkData;
}

bool TPlugTemplate::SetChunk(TByteSpan chunk)
{
    RefreshProjectPath();
    return fMasterEffect->SetChunk(chunk);
}

void TPlugTemplate::GetOutputProperties(int index, VstPinProperties& properties)
{
    // Outputs come in stereo pairs that share a label: 0 and 1 are "Kestu 1", 2 and 3 are "Kestu
    // 2".
    const std::string label = "Kestu " + std::to_string(index / 2 + 1);
    WriteVstText(label, properties.Label);
    WriteVstText(label, properties.ShortLabel);
    properties.Flags = pfActive | pfStereo;
}

bool TPlugTemplate::GetMidiKeyName(int channel, MidiKeyName& keyName)
{
    // The record serves both ways: the host sets KeyNumber, and the name is written back beside
    // it.
    WriteVstText(fMasterEffect->GetKeyName(channel, keyName.KeyNumber), keyName.KeyName);
    return true;
}

std::string TPlugTemplate::GetProductString()
{
    return TPluginModule::Get().ProductName;
}

bool TPlugTemplate::CanDo(std::string_view ability)
{
    return std::find(std::begin(Abilities), std::end(Abilities), ability) != std::end(Abilities);
}

} // namespace kestu::plugin
