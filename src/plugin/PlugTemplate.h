#pragma once

#include "instrument/AbVstMidiData.h"
#include "instrument/MasterEffect.h"
#include "platform/vst/AudioEffectX.h"

namespace kestu::plugin {

/// Stands between a host and one instrument, and carries the calls of each to the other. Each section below is one
/// source file.
class TPlugTemplate : public platform::AudioEffectX, private instrument::IPluginHost {
public:
    /// Starts suspended, with the outputs that the module's name, the host or the options decide.
    TPlugTemplate(platform::TAudioMaster audioMaster, const platform::TEffectEntries& entries);

    instrument::TMasterEffect& MasterEffect() { return *fMasterEffect; }

    void SetParameter(int index, float value) override { fMasterEffect->setParameter(index, value); }
    float GetParameter(int index) override { return fMasterEffect->getParameter(index); }
    void ProcessReplacing(float** outputs, int frames) override;

protected:
    // PlugTemplate.cpp: the answers to the host.

    void SetSampleRate(float sampleRate) override;
    void SetBlockSize(int blockSize) override;

    std::string GetProgramName() override { return "Default"; }
    std::string GetParameterName(int index) override { return fMasterEffect->GetParName(index); }
    std::string GetParameterLabel(int index) override { return fMasterEffect->GetParUnits(index); }
    std::string GetParameterDisplay(int index) override { return fMasterEffect->GetParDisplay(index); }
    platform::TByteSpan GetChunk() override;
    [[nodiscard]] bool SetChunk(platform::TByteSpan chunk) override;

    void GetOutputProperties(int index, platform::VstPinProperties& properties) override;
    bool GetMidiKeyName(int channel, platform::MidiKeyName& keyName) override;
    std::string GetVendorString() override { return "Ostrelwick"; }
    std::string GetProductString() override;
    /// The product's name: some hosts list an instrument by the one, some by the other.
    std::string GetEffectName() override { return GetProductString(); }
    bool CanDo(std::string_view ability) override;

    // HostRequests.cpp: the questions to the host.

    /// The name by which every test for a host knows it.
    std::string GetHostProductName();
    std::string GetProjectPath() override;
    bool UpdateDisplay() override;
    bool IOChanged() override;
    void SetNumOutputs(int count) override;
    void BeginEdit(int index) override;
    void SetParameterAutomated(int index, float value) override;
    void EndEdit(int index) override;
    void EndOpenEdits();
    bool SizeWindow(int width, int height) override;
    int CanHostDo(std::string_view capability) override;

private:
    void RecordHostFacts();
    void RefreshProjectPath();
    std::optional<std::string> HostGetProjectPath();

    // BlockProcessing.cpp: the audio thread. Hosts deliver a block's events before it, never while it is processed.

    void ProcessEvents(platform::VstEvents& events) override;
    void SendMidiEventToHost(platform::VstMidiEvent event);
    void FollowTransport();
    void RenderBlock(float** outputs, int frames);

    std::unique_ptr<instrument::TMasterEffect> fMasterEffect;
    /// The state last given to the host, which copies it after the call, on any thread. It lasts until the next
    /// request for the state, or the close, whatever the host does meanwhile.
    platform::TBytes fChunkData;
    /// The parameters whose gestures have begun and not ended. The interface thread only.
    std::vector<int> fOpenEdits;
    instrument::TAbVstMidiData fMidiData;
    instrument::TAbVstMidiData fOutgoingMidi;
};

} // namespace kestu::plugin
