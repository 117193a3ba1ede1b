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

void TOutputLayout::Apply(int count, IPluginHost& host)
{
    if (!IsValidCount(count))
        return;

    const std::string hostName = shared::GetGlobals().HostProperties.HostName.Get();
    // REAPER follows a change without being asked first. Cakewalk's hosts cannot follow one at all.
    if (hostName.find("REAPER") == std::string::npos) {
        if (hostName.find("Cakewalk") != std::string::npos || !host.IOChanged())
            return;
    }

    // Podium reads the layout only after suspending the instance.
    if (hostName == "Podium")
        fPendingCount = count;
    else
        Announce(count, host);
}

void TOutputLayout::ApplyPending(IPluginHost& host)
{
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
