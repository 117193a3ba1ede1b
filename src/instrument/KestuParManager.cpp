/*
 * Lays out one fixed table of host parameters when constructed and answers lookups in both
 * directions, from index to entry and from kind and pad to index.
 */
#include "instrument/KestuParManager.h"

#include "shared/PadTypes.h"
#include "shared/TextUtils.h"

#include <algorithm>

namespace kestu::instrument {
namespace {

constexpr struct {
    const char* Name;
    TParName Kind;
} AutomatedKinds[] = {
    {"Pitch", pnPadPitch},
    {"Volume", pnPadVolume},
    {"Balance", pnPadBalance},
    {"Vel->Amp", pnVelToAmp},
    {"Vel->Fx Par 1", pnVelToFxParOne},
    {"Vel->Fx Par 2", pnVelToFxParTwo},
    {"Humanise Pitch", pnHumanisePitch},
    {"Humanise Time", pnHumaniseTime},
    {"Humanise Velocity", pnHumaniseVel},
    {"Fx Par 1", pnFxParOne},
    {"Fx Par 2", pnFxParTwo},
};

} // namespace

// Two reserved entries come first, then 14 for each pad: a heading, the 11 automated kinds and two
// more reserved. Pad 0 has its heading at 2 and its Pitch at 3, pad 1 has its Pitch at 17. Adding
// or moving a row in AutomatedKinds therefore shifts indices that saved automation refers to.
TKestuParManager::TKestuParManager()
{
    fParList.reserve(HostParameterCount);
    fParList.insert(fParList.end(), 2, TKestuPar{"Reserved"});
    for (int pad = 0; pad < shared::PadCount; ++pad) {
        fParList.push_back({"-- Pad " + shared::IntToString(pad + 1) + " --"});
        for (const auto& automated : AutomatedKinds)
            fParList.push_back({automated.Name, pad, automated.Kind});
        fParList.insert(fParList.end(), 2, TKestuPar{"-Reserved-"});
    }
}

const TKestuPar& TKestuParManager::Parameter(int index) const
{
    return index >= 0 && index < Count() ? fParList[static_cast<std::size_t>(index)] : fNothing;
}

// Asking for pnNotAssigned with NoPad matches the first reserved entry and gives 0, not -1.
int TKestuParManager::GetIndexOf(TParName par, int padIndex) const
{
    const auto found = std::find_if(fParList.begin(), fParList.end(), [&](const TKestuPar& entry) {
        return entry.ParType == par && entry.PadIndex == padIndex;
    });
    return found == fParList.end() ? -1 : static_cast<int>(found - fParList.begin());
}

} // namespace kestu::instrument
