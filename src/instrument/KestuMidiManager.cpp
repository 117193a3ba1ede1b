#include "instrument/KestuMidiManager.h"

namespace kestu::instrument {

TKestuMidiManager::TKestuMidiManager(TSetParameter setKestuParAuto) : fSetKestuParAuto(std::move(setKestuParAuto)) {}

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
    if (MidiLearnOn() && Learn(controller))
        return;

    // Dividing by 128 puts a controller's centre, 64, exactly on a knob's.
    const float knobValue = static_cast<float>(value) / 128;
    TKestuMidiMap::TKindBuffer buffer;
    for (const TParName par : fMidiMap.KindsOf(controller, buffer))
        fSetKestuParAuto(par, knobValue);
}

bool TKestuMidiManager::Learn(int controller)
{
    const TParName par = fLastPar.Exchange(pnNotAssigned);
    if (par == pnNotAssigned)
        return false;
    fMidiMap.Bind({LastPadIndex(), par, controller});
    if (MidiLearnSingle())
        SetMidiLearnOn(false);
    return true;
}

} // namespace kestu::instrument
