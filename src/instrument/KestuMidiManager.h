#pragma once

#include "instrument/KestuMidiMap.h"
#include "shared/Relaxed.h"

#include <functional>

namespace kestu::instrument {

/// The MIDI learn of one instance: it binds controllers in the shared map and applies their values. Any thread.
class TKestuMidiManager {
public:
    using TSetParameter = std::function<void(TParName par, float value)>;

    /// `setKestuParAuto` gets the value of each bound controller, on the thread of ProcessMidi.
    explicit TKestuMidiManager(TSetParameter setKestuParAuto);

    bool MidiLearnOn() const { return fMidiLearnOn; }
    void SetMidiLearnOn(bool on);
    /// Learning that ends after one binding. Setting it starts learning.
    bool MidiLearnSingle() const { return fMidiLearnSingle; }
    void SetMidiLearnSingle(bool single);

    /// Names the setting that the next controller is bound to while learning.
    void SetLastPar(int padIndex, TParName par);
    TParName LastPar() const { return fLastPar; }
    int LastPadIndex() const { return fLastPadIndex; }

    /// The controller that drives a kind of setting, or NoController.
    int HasParBeenAutomated(TParName par) const { return fMidiMap.ControllerOf(par); }
    void ClearMidiAssignmentFor(TParName par) { fMidiMap.Unbind(par); }
    void Clear() { fMidiMap.Clear(); }

    /// Learns the controller, or applies its value. Does not allocate.
    void ProcessMidi(int controller, int value);

    void Load(std::string_view root, const shared::TAutoFile& af) { fMidiMap.Load(root, af); }
    void Save(std::string_view root, shared::TAutoFile& af) const { fMidiMap.Save(root, af); }

private:
    bool Learn(int controller);

    TKestuMidiMap& fMidiMap = SharedMidiMap();
    const TSetParameter fSetKestuParAuto;
    shared::TRelaxed<bool> fMidiLearnOn;
    shared::TRelaxed<bool> fMidiLearnSingle;
    shared::TRelaxed<int> fLastPadIndex = NoPad;
    shared::TRelaxed<TParName> fLastPar = pnNotAssigned;
};

} // namespace kestu::instrument
