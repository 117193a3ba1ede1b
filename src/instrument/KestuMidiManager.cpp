/*
 * Turns incoming controllers into settings. While learning, a controller is bound to the setting
 * named last; otherwise its value goes through the shared map to the callback. Work that fails
 * because a lock is taken is kept in members that only the audio thread touches, and each message
 * retries it before its own.
 */
#include "instrument/KestuMidiManager.h"

namespace kestu::instrument {

TKestuMidiManager::TKestuMidiManager(TSetParameter setKestuParAuto) : fSetKestuParAuto(std::move(setKestuParAuto))
{
    fWaitingValues.fill(NoValue);
}

void TKestuMidiManager::SetMidiLearnOn(bool on)
{
    fMidiLearnOn = on;
    if (!on)
        fMidiLearnSingle = false;
}

void TKestuMidiManager::SetMidiLearnSingle(bool single)
{
    fMidiLearnSingle = single;
    if (single)
        fMidiLearnOn = true;
}

void TKestuMidiManager::SetLastPar(int padIndex, TParName par)
{
    fLastPadIndex = padIndex;
    fLastPar = par;
}

void TKestuMidiManager::ProcessMidi(int controller, int value)
{
    // Older work goes first, so that a value kept from before cannot overwrite the one that has
    // just come.
    ApplyWaiting();
    if (MidiLearnOn() && Learn(controller))
        return;
    if (controller < 0 || controller >= ControllerCount)
        return;
    // While anything waits, new values queue up too. Each controller has one place: 40 followed by
    // 90 leaves only 90.
    if (fWaitingBinding || fValuesWait || !ApplyValue(controller, value)) {
        fWaitingValues[controller] = value;
        fValuesWait = true;
    }
}

void TKestuMidiManager::ApplyWaiting()
{
    if (fWaitingBinding) {
        if (!fMidiMap.TryBind(*fWaitingBinding))
            return;
        fWaitingBinding.reset();
    }
    if (!fValuesWait)
        return;
    for (int controller = 0; controller < ControllerCount; ++controller) {
        int& value = fWaitingValues[controller];
        if (value != NoValue) {
            // On failure this value and those after it stay, and fValuesWait remains set, so the
            // next try resumes here.
            if (!ApplyValue(controller, value))
                return;
            value = NoValue;
        }
    }
    fValuesWait = false;
}

bool TKestuMidiManager::ApplyValue(int controller, int value)
{
    TKestuMidiMap::TKindBuffer buffer;
    const auto kinds = fMidiMap.TryKindsOf(controller, buffer);
    if (!kinds)
        return false;
    // Dividing by 128 puts a controller's centre, 64, exactly on a knob's.
    const float knobValue = static_cast<float>(value) / 128;
    bool applied = true;
    // The call stands before the &&, so each kind gets the value even after another has failed.
    for (const TParName par : *kinds)
        applied = fSetKestuParAuto(par, knobValue) && applied;
    return applied;
}

bool TKestuMidiManager::Learn(int controller)
{
    // Read and cleared in one step, so a named setting is bound once. Further controllers count as
    // plain values until SetLastPar names another.
    const TParName par = fLastPar.Exchange(pnNotAssigned);
    if (par == pnNotAssigned)
        return false;
    const TKestuMidiPar binding{LastPadIndex(), par, controller};
    // A binding that waits makes the controller's values wait behind it, so that they meet it in the map.
    if (fWaitingBinding || !fMidiMap.TryBind(binding))
        fWaitingBinding = binding;
    if (MidiLearnSingle())
        SetMidiLearnOn(false);
    return true;
}

} // namespace kestu::instrument
