/*
 * Chooses the number of output channels an instance starts with and takes later changes to the
 * host. Apply decides by the kind of host whether a count is announced at once or parked for
 * ApplyPending. On both paths the count is lowered before the host is told and raised only
 * afterwards.
 */
#include "instrument/OutputLayout.h"

#include "shared/KestuGlobals.h"

#include <algorithm>

namespace kestu::instrument {
namespace {

int ChooseInitialOutputCount()
{
    const shared::TKestuGlobals& globals = shared::GetGlobals();
    const shared::TWorkAroundPolicies& policies = globals.WorkAroundPolicies;
    int count = globals.Options.DefaultNumberOfOutputs;
    if (policies.OutputsAreFixed())
        count = policies.FixedOutputCount();
    else if (policies.UseMaxOutputs())
        count = MaxOutputCount;
    // An odd count drops to the even one below, so 7 gives 6, while 1 gives 0 and is then raised
    // to 2.
    return std::clamp(count - count % 2, 2, MaxOutputCount);
}

} // namespace

TOutputLayout::TOutputLayout() : fInitialCount(ChooseInitialOutputCount()), fCount(fInitialCount) {}

bool TOutputLayout::IsValidCount(int count)
{
    return count >= 2 && count <= MaxOutputCount && count % 2 == 0;
}

bool TOutputLayout::IsChangeable()
{
    const shared::TWorkAroundPolicies& policies = shared::GetGlobals().WorkAroundPolicies;
    return !policies.OutputsAreFixed() && !policies.UseMaxOutputs();
}

TOutputHost TOutputLayout::HostKind()
{
    const std::string hostName = shared::GetGlobals().HostProperties.HostName.Get();
    if (hostName.find("REAPER") != std::string::npos)
        return TOutputHost::Following;
    if (hostName.find("Cakewalk") != std::string::npos)
        return TOutputHost::Fixed;
    return hostName == "Podium" ? TOutputHost::ReadingAtSuspend : TOutputHost::Asking;
}

void TOutputLayout::Apply(int count, TOutputHost kind, IPluginHost& host)
{
    if (!IsValidCount(count) || kind == TOutputHost::Fixed)
        return;
    // A Following host skips this question, but Announce still calls IOChanged once the new count
    // is set.
    if (kind != TOutputHost::Following && !host.IOChanged())
        return;
    if (kind == TOutputHost::ReadingAtSuspend)
        fPendingCount = count;
    else
        Announce(count, host);
}

void TOutputLayout::ApplyPending(IPluginHost& host)
{
    // Taking the count and emptying the slot is one step, so a parked change is carried out once.
    const int count = fPendingCount.Exchange(NonePending);
    if (count == NonePending)
        return;
    fCount = std::min(Count(), count);
    host.SetNumOutputs(count);
    fCount = count;
}

void TOutputLayout::Announce(int count, IPluginHost& host)
{
    // The host may process at any moment, with the old layout or the new one.
    const int before = Count();
    // Going from 8 to 4, writing is limited to 4 channels at once; going from 4 to 8, it stays at
    // 4 until the host has agreed.
    fCount = std::min(before, count);
    host.SetNumOutputs(count);
    if (!host.IOChanged()) {
        // A host that refuses goes on passing as many channels as before, whatever it was told.
        host.SetNumOutputs(before);
        fCount = before;
        return;
    }
    fCount = count;
}

} // namespace kestu::instrument
