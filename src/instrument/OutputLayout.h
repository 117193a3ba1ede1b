#pragma once

#include "instrument/PluginHost.h"
#include "shared/Relaxed.h"

namespace kestu::instrument {

inline constexpr int MaxOutputCount = 32;

/// How a host learns of another number of outputs, by its name.
enum class TOutputHost {
    /// Asked first, and told only when it agrees.
    Asking,
    /// Follows a change without being asked first.
    Following,
    /// Reads the layout only after suspending the instance.
    ReadingAtSuspend,
    /// Cannot follow one at all.
    Fixed,
};

/// The number of output channels of an instance, and the way in which each host is told of a change. Any thread.
class TOutputLayout {
public:
    /// Starts with the count that the module's name, the host or the options decide.
    TOutputLayout();

    /// Even, from 2 to MaxOutputCount.
    static bool IsValidCount(int count);
    /// False where the module's name or the host has settled the count.
    static bool IsChangeable();

    int InitialCount() const { return fInitialCount; }
    /// The channels that may be written. It grows only after the host has been told.
    int Count() const { return fCount; }

    /// Reads the host's name, so not on the audio thread.
    static TOutputHost HostKind();

    /// Offers the host a new count, which is kept only when the host accepts it. One that is not valid is ignored.
    /// Neither allocates nor reads any name, so the audio thread may call it.
    void Apply(int count, TOutputHost kind, IPluginHost& host);
    /// The count that waits for the host to suspend the instance; 0 when none does.
    int PendingCount() const { return fPendingCount; }
    /// Carries out a change that had to wait until the host suspends the instance.
    void ApplyPending(IPluginHost& host);

private:
    void Announce(int count, IPluginHost& host);

    static constexpr int NonePending = 0;

    const int fInitialCount;
    shared::TRelaxed<int> fCount;
    shared::TRelaxed<int> fPendingCount = NonePending;
};

} // namespace kestu::instrument
