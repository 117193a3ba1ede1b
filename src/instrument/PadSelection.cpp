/*
 * Handles which pads are selected, muted and soloed. One pad is the selected one, held in
 * fPadSelected, while each pad also carries its own multi-selection flag. Muting and soloing act
 * on the multi-selected pads; the index passed in only decides, through ShowMute or ShowSolo,
 * which way they are switched.
 */
#include "instrument/MasterEffect.h"

#include "platform/system/Numbers.h"
#include "shared/KestuGlobals.h"

#include <algorithm>
#include <functional>

namespace kestu::instrument {

using engine::TDrumPad;

namespace {

int CountPads(std::span<const TDrumPad> pads, bool (TDrumPad::*property)() const)
{
    return static_cast<int>(std::count_if(pads.begin(), pads.end(), std::mem_fn(property)));
}

} // namespace

void TMasterEffect::SelectPad(int padIndex, bool suppressTrigger, float triggerVelocity)
{
    TDrumPad* pad = FindPad(padIndex);
    if (!pad)
        return;

    // Must be read before fPadSelected changes below, since the marker reset and the trigger both
    // depend on the old selection.
    const bool wasSelected = padIndex == PadSelected();
    if (!wasSelected)
        fSamplePointLastEdited = spNone;
    // A click inside a multi-selection keeps it.
    if (!pad->IsMultiSelected())
        ClearPadSelections();

    // By default the first click only selects and a click on the selected pad plays it. The option
    // lets the first click play too.
    if (!suppressTrigger && (wasSelected || shared::GetGlobals().Options.OneClickTriggersPad)) {
        pad->Trigger(triggerVelocity, 0, true);
        TriggerLinkedPads(padIndex, platform::Round(triggerVelocity * MaxMidiValue));
    }
    fPadSelected = padIndex;
    pad->SetIsMultiSelected(true);
}

void TMasterEffect::TogglePadMultiSelect(int padIndex)
{
    if (TDrumPad* pad = FindPad(padIndex))
        pad->SetIsMultiSelected(!pad->IsMultiSelected());
}

void TMasterEffect::ClearPadSelections()
{
    for (TDrumPad& pad : fPads)
        pad.SetIsMultiSelected(false);
}

void TMasterEffect::ResetPadSelections()
{
    ClearPadSelections();
    fPads[static_cast<std::size_t>(PadSelected())].SetIsMultiSelected(true);
}

int TMasterEffect::PadMultiSelectCount() const
{
    return CountPads(fPads, &TDrumPad::IsMultiSelected);
}

int TMasterEffect::SoloCount() const
{
    return CountPads(fPads, &TDrumPad::IsSolo);
}

void TMasterEffect::MutePad(int padIndex)
{
    if (!FindPad(padIndex))
        return;

    // While pads are soloed, the button silences or brings back a pad by way of its solo.
    const bool bySolo = SoloCount() > 0;
    // Both answers are fixed before the loop, because ShowMute depends on the solo and mute flags
    // that the loop changes. A mixed selection thus ends up all alike.
    const bool silence = !ShowMute(padIndex);
    for (TDrumPad& pad : fPads) {
        if (!pad.IsMultiSelected())
            continue;
        if (bySolo)
            pad.SetIsSolo(!silence);
        else
            pad.SetIsMute(silence);
        if (silence)
            pad.Kill();
    }
}

void TMasterEffect::SoloPad(int padIndex)
{
    if (!FindPad(padIndex))
        return;

    // Taken from the pad pressed and given to all selected pads, so a mixed selection becomes
    // uniform.
    const bool solo = !ShowSolo(padIndex);
    for (TDrumPad& pad : fPads)
        if (pad.IsMultiSelected())
            pad.SetIsSolo(solo);
}

bool TMasterEffect::ShowMute(int padIndex) const
{
    const TDrumPad* pad = FindPad(padIndex);
    return pad && (SoloCount() > 0 ? !pad->IsSolo() : pad->IsMute());
}

bool TMasterEffect::ShowSolo(int padIndex) const
{
    const TDrumPad* pad = FindPad(padIndex);
    return pad && pad->IsSolo();
}

} // namespace kestu::instrument
