/*
 * Carries the plug-in's questions and notices to the host, nearly all of them through AskHost.
 * RecordHostFacts stores the host's name, version and project path in the shared globals and hands
 * name and version to the workaround policies. Parameter edits are tracked in fOpenEdits from
 * BeginEdit to EndEdit, so that EndOpenEdits can close whatever is still open.
 */
#include "platform/system/Text.h"
#include "platform/vst/VstText.h"
#include "plugin/PlugTemplate.h"
#include "shared/KestuGlobals.h"

namespace kestu::plugin {

using namespace platform;

void TPlugTemplate::RecordHostFacts()
{
    const std::string name = GetHostProductName();
    const int version = GetHostVendorVersion();
    shared::TKestuGlobals& globals = shared::GetGlobals();
    globals.HostProperties.HostName = name;
    globals.HostProperties.HostVersion = version;
    RefreshProjectPath();
    globals.WorkAroundPolicies.UpdatePolicies(name, version, shared::GetPluginFileName());
}

void TPlugTemplate::RefreshProjectPath()
{
    shared::GetGlobals().HostProperties.HostProjectPath = TPlugTemplate::GetProjectPath();
}

std::string TPlugTemplate::GetHostProductName()
{
    // Tracktion puts its version into its name.
    const std::string product = GetHostProductString();
    // A product called "Tracktion 3" becomes plain "Tracktion", so comparisons by name hold for
    // each version.
    return product.find("Tracktion") != std::string::npos ? "Tracktion" : product;
}

std::string TPlugTemplate::GetProjectPath()
{
    // Only a host with "reaper" in its name, in whatever case, is asked for the path. For others,
    // and when the function is not found, the path is empty.
    const bool hasExtension = FindIgnoringCase(GetHostProductName(), "reaper") != std::string::npos;
    return hasExtension ? HostGetProjectPath().value_or("") : "";
}

std::optional<std::string> TPlugTemplate::HostGetProjectPath()
{
    constexpr std::uint32_t ExtensionMark = 0xDEADBEEF;
    constexpr std::uint32_t FindFunction = 0xDEADF00D;
    std::string name = "GetProjectPath";
    // The host answers with the address of the function of that name, or 0 if it has none. The
    // first mark keeps its bits but turns negative as a 32-bit index.
    const std::intptr_t function = AskHost(THostRequest::VendorSpecific, static_cast<std::int32_t>(ExtensionMark),
                                           static_cast<std::intptr_t>(FindFunction), name.data());
    if (function == 0)
        return std::nullopt;

    // Zeroed, so that the path reads as empty if the function writes nothing.
    std::array<char, 1024> path{};
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the interface answers pointers as numbers.
    reinterpret_cast<void (*)(char*, int)>(function)(path.data(), static_cast<int>(path.size()));
    return ReadVstText(path);
}

bool TPlugTemplate::UpdateDisplay()
{
    return AskHost(THostRequest::UpdateDisplay) != 0;
}

bool TPlugTemplate::IOChanged()
{
    return AskHost(THostRequest::IOChanged) != 0;
}

void TPlugTemplate::SetNumOutputs(int count)
{
    // Changes the record only; IOChanged is what notifies the host.
    Record().NumOutputs = count;
}

void TPlugTemplate::BeginEdit(int index)
{
    // Noted before the host is told, so a call back from the host already finds the edit open.
    fOpenEdits.push_back(index);
    AskHost(THostRequest::BeginEdit, index);
}

void TPlugTemplate::SetParameterAutomated(int index, float value)
{
    SetParameter(index, value);
    AskHost(THostRequest::Automate, index, 0, nullptr, value);
}

void TPlugTemplate::EndEdit(int index)
{
    // Removes every entry for the index, so one end closes repeated begins of the same parameter.
    std::erase(fOpenEdits, index);
    AskHost(THostRequest::EndEdit, index);
}

void TPlugTemplate::EndOpenEdits()
{
    // Each pass removes at least the last entry, so the loop ends. The index is passed by value
    // and survives the erasure.
    while (!fOpenEdits.empty())
        EndEdit(fOpenEdits.back());
}

bool TPlugTemplate::SizeWindow(int width, int height)
{
    return AskHost(THostRequest::SizeWindow, width, height) != 0;
}

int TPlugTemplate::CanHostDo(std::string_view capability)
{
    // The view need not end in a zero and the host takes a writable pointer, hence the copy. The
    // answer stays a number, so a negative one remains distinct from 0.
    std::string text(capability);
    return static_cast<int>(AskHost(THostRequest::CanDo, 0, 0, text.data()));
}

} // namespace kestu::plugin
