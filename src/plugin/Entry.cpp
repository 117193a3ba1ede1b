#include "plugin/Entry.h"

#include "forms/Lifetime.h"
#include "plugin/Plugin.h"
#include "plugin/PluginModule.h"

namespace kestu::plugin {

using namespace platform;

namespace {

void ReportCurrentException() noexcept
{
    try {
        TPluginModule::Get().CrashReporter.Report(std::current_exception());
    } catch (...) {
        // The module itself could not be set up.
    }
}

/// Answers 0 when the record has no object, or when the call raises.
template <typename TCall>
auto CallGuarded(AEffect* effect, TCall call) noexcept -> std::invoke_result_t<TCall, APlugin&>
{
    try {
        if (AudioEffect* plugin = AudioEffect::Of(effect))
            return call(static_cast<APlugin&>(*plugin));
    } catch (...) {
        ReportCurrentException();
    }
    return std::invoke_result_t<TCall, APlugin&>();
}

/// These may take long or run a dialog, and must not hold up the other instances meanwhile.
bool IsEditorRequest(TEffectRequest request)
{
    return request == TEffectRequest::EditorGetRect || request == TEffectRequest::EditorOpen ||
           request == TEffectRequest::EditorClose || request == TEffectRequest::EditorIdle ||
           request == TEffectRequest::EditorKeyDown || request == TEffectRequest::EditorKeyUp;
}

std::intptr_t Dispatch(APlugin& plugin, const TVstCall& call)
{
    // The audio thread's request takes no lock that another thread may hold while it restores a state or shows a
    // dialog; it touches only the block's own buffers. It shows no dialog either, and a thread's first handler scope
    // may allocate.
    if (call.Request == TEffectRequest::ProcessEvents)
        return plugin.Dispatcher(call);

    std::unique_lock lock(TPluginModule::Get().DispatcherLock, std::defer_lock);
    if (!IsEditorRequest(call.Request))
        lock.lock();

    // A host may close the instance from inside one of its own calls; the object then lasts until that has returned.
    const forms::THandlerScope scope;
    if (call.Request != TEffectRequest::Close)
        return plugin.Dispatcher(call);
    plugin.Close();
    forms::Dispose(std::unique_ptr<APlugin>(&plugin));
    return 1;
}

std::intptr_t EffectDispatcherEntry(AEffect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                    void* ptr, float opt)
{
    const TVstCall call{static_cast<TEffectRequest>(opcode), index, value, ptr, opt};
    return CallGuarded(effect, [&](APlugin& plugin) { return Dispatch(plugin, call); });
}

void GuardedProcessReplacing(AEffect* effect, float** /*inputs*/, float** outputs, std::int32_t frames)
{
    CallGuarded(effect, [&](APlugin& plugin) { plugin.ProcessReplacing(outputs, frames); });
}

void GuardedSetParameter(AEffect* effect, std::int32_t index, float value)
{
    CallGuarded(effect, [&](APlugin& plugin) { plugin.SetParameter(index, value); });
}

float GuardedGetParameter(AEffect* effect, std::int32_t index)
{
    return CallGuarded(effect, [&](APlugin& plugin) { return plugin.GetParameter(index); });
}

} // namespace

AEffect* CreateEffect(TAudioMaster audioMaster) noexcept
{
    try {
        const auto askVersion = static_cast<std::int32_t>(THostRequest::GetVstVersion);
        if (!audioMaster || audioMaster(nullptr, askVersion, 0, 0, nullptr, 0) == 0)
            return nullptr;

        TPluginModule::Get();
        // Hosts call back in while the instance is being made; until the record has its object they are answered 0.
        const TEffectEntries entries{EffectDispatcherEntry, GuardedProcessReplacing, GuardedSetParameter,
                                     GuardedGetParameter};
        return &(new APlugin(audioMaster, entries))->Publish();
    } catch (...) {
        ReportCurrentException();
        return nullptr;
    }
}

} // namespace kestu::plugin
