/*
 * Answers the requests of the interface's second version and passes the others down to
 * AudioEffect::Dispatcher. In the other direction, the helpers put questions to the host through
 * AskHost, whose answer arrives as a number, as text in a buffer, or as a pointer carried in a
 * number.
 */
#include "platform/vst/AudioEffectX.h"

#include "platform/vst/VstText.h"

namespace kestu::platform {

namespace {

constexpr std::size_t IdentityTextSize = 64;
constexpr std::size_t EffectNameSize = 32;
/// Twice what the interface allows, and a terminator: some hosts have long names.
constexpr std::size_t HostProductSize = 129;

} // namespace

std::intptr_t AudioEffectX::Dispatcher(const TVstCall& call)
{
    switch (call.Request) {
    case TEffectRequest::ProcessEvents:
        if (call.Ptr)
            ProcessEvents(*static_cast<VstEvents*>(call.Ptr));
        return call.Ptr != nullptr;
    // Every parameter that exists can be automated.
    case TEffectRequest::CanBeAutomated: return call.Index >= 0 && call.Index < Record().NumParams;
    // Index is ignored, since the only program has the same name whatever number is asked for.
    case TEffectRequest::GetProgramNameIndexed: return AnswerText(call, GetProgramName(), ProgramNameSize);
    case TEffectRequest::GetOutputProperties:
        if (call.Ptr)
            GetOutputProperties(call.Index, *static_cast<VstPinProperties*>(call.Ptr));
        return call.Ptr != nullptr;
    case TEffectRequest::SetBlockSizeAndSampleRate:
        // Uses the same setters as the separate requests, so the same limits and defaults apply.
        SetBlockSize(static_cast<int>(call.Value));
        SetSampleRate(call.Opt);
        return 1;
    case TEffectRequest::GetEffectName: return AnswerText(call, GetEffectName(), EffectNameSize);
    case TEffectRequest::GetVendorString: return AnswerText(call, GetVendorString(), IdentityTextSize);
    case TEffectRequest::GetProductString: return AnswerText(call, GetProductString(), IdentityTextSize);
    // A plain no is -1, because 0 means "don't know" in this interface. A null Ptr also gives -1;
    // otherwise it must point to a terminated string.
    case TEffectRequest::CanDo: return call.Ptr && CanDo(static_cast<const char*>(call.Ptr)) ? 1 : -1;
    case TEffectRequest::GetVstVersion: return VstInterfaceVersion;
    case TEffectRequest::GetMidiKeyName:
        return call.Ptr && GetMidiKeyName(call.Index, *static_cast<MidiKeyName*>(call.Ptr));
    default: return AudioEffect::Dispatcher(call);
    }
}

std::string AudioEffectX::GetHostProductString()
{
    // Zeroed first, so a host that writes nothing leaves an empty text.
    std::array<char, HostProductSize> product{};
    AskHost(THostRequest::GetProductString, 0, 0, product.data());
    return ReadVstText(product);
}

int AudioEffectX::GetHostVendorVersion()
{
    return static_cast<int>(AskHost(THostRequest::GetVendorVersion));
}

float AudioEffectX::GetHostSampleRate()
{
    // The rate comes back as an integer, so a fraction of a hertz is lost.
    return static_cast<float>(AskHost(THostRequest::GetSampleRate));
}

// The flags travel in the value argument, and a host's answer of 0 turns into a null pointer,
// which callers must test for.
const VstTimeInfo* AudioEffectX::GetTimeInfo(std::int32_t wantedFlags)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the interface answers pointers as numbers.
    return reinterpret_cast<const VstTimeInfo*>(AskHost(THostRequest::GetTimeInfo, 0, wantedFlags));
}

void AudioEffectX::SendEventsToHost(VstEvents& events)
{
    // Only the head's address is passed, and the receiver finds the event pointers right behind
    // it. Give the Head inside a TVstEventList, not a copy of it.
    AskHost(THostRequest::ProcessEvents, 0, 0, &events);
}

} // namespace kestu::platform
