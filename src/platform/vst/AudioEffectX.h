#pragma once

#include "platform/vst/AudioEffect.h"
#include "platform/vst/VstEvents.h"

namespace kestu::platform {

/// Adds the requests of the interface's second version, and the questions that an effect may put to its host.
class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    std::intptr_t Dispatcher(const TVstCall& call) override;

protected:
    /// The events of the coming block.
    virtual void ProcessEvents(VstEvents& events) = 0;
    virtual void GetOutputProperties(int index, VstPinProperties& properties) = 0;
    virtual bool GetMidiKeyName(int channel, MidiKeyName& keyName) = 0;
    virtual std::string GetVendorString() = 0;
    virtual std::string GetProductString() = 0;
    /// The name that a host lists the effect by.
    virtual std::string GetEffectName() = 0;
    virtual bool CanDo(std::string_view ability) = 0;

    /// Empty when the host does not say.
    std::string GetHostProductString();
    int GetHostVendorVersion();
    /// 0 when the host does not say.
    float GetHostSampleRate();
    /// Audio thread. Null when the host has no transport; else valid until the block ends.
    const VstTimeInfo* GetTimeInfo(std::int32_t wantedFlags);
    void SendEventsToHost(VstEvents& events);
};

} // namespace kestu::platform
