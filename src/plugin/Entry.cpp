#include "plugin/Entry.h"

#include "forms/Lifetime.h"
#include "platform/window/InterfaceLock.h"
#include "plugin/Plugin.h"
#include "plugin/PluginModule.h"

#include <atomic>
#include <thread>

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

/// The thread that holds the dispatcher lock, and how deep it is in it; only that thread changes them. Not
/// thread-locals: those of a module outlive its unloading in the host's threads, where leak checkers trip over them.
std::atomic<std::thread::id> DispatcherHolder;
int DispatcherDepth = 0;

bool HoldsDispatcher()
{
    return DispatcherHolder.load() == std::this_thread::get_id();
}

/// Takes what a request needs: the interface lock for one that reaches a window, and then the dispatcher lock for all
/// but the editor's requests. Always in that order. A thread that is in the dispatcher lock already, because a host
/// drives an editor or closes an instance from inside a callback, does not wait for an interface lock whose holder
/// waits for the dispatcher: the request is turned down, since neither thread would ever go on.
class TRequestLocks {
public:
    explicit TRequestLocks(TEffectRequest request)
    {
        TInterfaceLock& windows = InterfaceLock();
        // The instance's editor closes with it.
        const bool needsWindows = IsEditorRequest(request) || request == TEffectRequest::Close;
        if (request == TEffectRequest::EditorIdle)
            // Whoever holds the lock is serving every window already.
            fHasWindows = windows.try_lock();
        else if (needsWindows)
            fHasWindows = HoldsDispatcher() && !windows.IsHeld() ? windows.LockUnlessHolderWaits() : Lock(windows);
        fIsGranted = fHasWindows || !needsWindows;
        if (fIsGranted && !IsEditorRequest(request))
            LockDispatcher(windows);
    }

    ~TRequestLocks()
    {
        if (fHasDispatcher) {
            if (--DispatcherDepth == 0)
                DispatcherHolder = std::thread::id();
            TPluginModule::Get().DispatcherLock.unlock();
        }
        if (fHasWindows)
            InterfaceLock().unlock();
    }

    TRequestLocks(const TRequestLocks&) = delete;
    TRequestLocks& operator=(const TRequestLocks&) = delete;

    /// False when the request is to be turned down.
    explicit operator bool() const { return fIsGranted; }

private:
    static bool Lock(TInterfaceLock& windows)
    {
        windows.lock();
        return true;
    }

    void LockDispatcher(TInterfaceLock& windows)
    {
        try {
            std::recursive_mutex& dispatcher = TPluginModule::Get().DispatcherLock;
            if (HoldsDispatcher()) {
                dispatcher.lock();
            } else {
                const TInterfaceLock::THolderWaits waits(windows);
                dispatcher.lock();
            }
        } catch (...) {
            if (fHasWindows)
                windows.unlock();
            throw;
        }
        if (DispatcherDepth++ == 0)
            DispatcherHolder = std::this_thread::get_id();
        fHasDispatcher = true;
    }

    bool fIsGranted = false;
    bool fHasWindows = false;
    bool fHasDispatcher = false;
};

std::intptr_t Dispatch(APlugin& plugin, const TVstCall& call)
{
    // The audio thread's request takes no lock that another thread may hold while it restores a state or shows a
    // dialog; it touches only the block's own buffers. It shows no dialog either, and a thread's first handler scope
    // may allocate.
    if (call.Request == TEffectRequest::ProcessEvents)
        return plugin.Dispatcher(call);

    const TRequestLocks locks(call.Request);
    if (!locks)
        return 0;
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
