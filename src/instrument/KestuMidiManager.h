#pragma once

#include "instrument/KestuMidiMap.h"
#include "shared/Relaxed.h"

#include <array>
#include <functional>
#include <optional>

namespace kestu::instrument {

/// The MIDI learn of one instance: it binds controllers in the shared map and applies their values. Any thread.
class TKestuMidiManager {
public:
    using TSetParameter = std::function<bool(TParName par, float value)>;

    /// `setKestuParAuto` gets the value of each bound controller, on the thread of ProcessMidi. It answers false when
    /// it could not set all that the value sets without waiting; the value then waits as well.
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

    /// Learns the controller, or applies its value. Audio thread; does not allocate. It never waits for the shared
    /// map: when another thread has it, the latest value of each controller, and a binding to make, wait for the next
    /// try (the next controller or the next piece of a block), so that they are late by at most one block.
    void ProcessMidi(int controller, int value);
    /// Carries out what waits, if the map is free. Audio thread.
    void ApplyWaiting();

    void Load(std::string_view root, const shared::TAutoFile& af) { fMidiMap.Load(root, af); }
    void Save(std::string_view root, shared::TAutoFile& af) const { fMidiMap.Save(root, af); }

private:
    static constexpr int ControllerCount = 128;
    static constexpr int NoValue = -1;

    bool Learn(int controller);
    /// False when the map was taken.
    bool ApplyValue(int controller, int value);

    TKestuMidiMap& fMidiMap = SharedMidiMap();
    const TSetParameter fSetKestuParAuto;
    shared::TRelaxed<bool> fMidiLearnOn;
    shared::TRelaxed<bool> fMidiLearnSingle;
    shared::TRelaxed<int> fLastPadIndex = NoPad;
    shared::TRelaxed<TParName> fLastPar = pnNotAssigned;

    // The audio thread's alone.
    std::array<int, ControllerCount> fWaitingValues;
    bool fValuesWait = false;
    std::optional<TKestuMidiPar> fWaitingBinding;
};

} // namespace kestu::instrument
