#pragma once

#include "instrument/ParName.h"
#include "shared/AutoFile.h"

#include <array>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kestu::instrument {

inline constexpr int NoController = -1;

/// A MIDI controller bound to a kind of setting.
struct TKestuMidiPar {
    int PadIndex = 0; ///< The pad that was selected when it was learnt. The controller acts on the selection.
    TParName ParType = pnGlobalPitch;
    int MidiCC = NoController;

    bool operator==(const TKestuMidiPar&) const = default;
};

/// The learnt controllers, in the order of learning. Any thread. Nothing is allocated, nor a file read, under its lock,
/// which the audio thread only tries.
class TKestuMidiMap {
public:
    /// Several times what learning can make, which is one binding for each kind.
    static constexpr int MaxBindings = 256;
    using TKindBuffer = std::array<TParName, MaxBindings>;

    TKestuMidiMap();

    std::vector<TKestuMidiPar> Items() const;
    void Clear();
    /// Deletes every binding of that kind.
    void Unbind(TParName par);
    /// The controller of the first binding of that kind, or NoController.
    int ControllerOf(TParName par) const;

    /// Takes the controller from what it drove and gives it to the kind, in place of its old one. Does not allocate.
    void Bind(const TKestuMidiPar& binding);
    /// The same, for the audio thread: false, with nothing changed, when another thread has the map just then.
    bool TryBind(const TKestuMidiPar& binding);
    /// The kinds that a controller drives, listed in `buffer`; nothing when another thread has the map just then.
    /// For the audio thread. Does not allocate.
    std::optional<std::span<const TParName>> TryKindsOf(int controller, TKindBuffer& buffer) const;

    /// The map's lock, as an edit holds it while it lasts.
    std::unique_lock<std::mutex> Hold() const { return std::unique_lock(fMutex); }

    /// Replaces the map. A binding without a known kind or without a controller from 0 to 127 is left out.
    void Load(std::string_view root, const shared::TAutoFile& af);
    void Save(std::string_view root, shared::TAutoFile& af) const;

    /// Neither raises. A damaged file gives the bindings read before the damage. LoadFromFile answers whether the file
    /// may be written over as the module unloads (see shared::TSettingsFile).
    bool LoadFromFile(std::string_view fileName);
    void SaveToFile(std::string_view fileName) const;

private:
    void BindHeld(const TKestuMidiPar& binding);

    mutable std::mutex fMutex;
    std::vector<TKestuMidiPar> fItems;
};

/// The one map that every instance in the process uses.
TKestuMidiMap& SharedMidiMap();

/// Read it from the data folder as the module loads, and write it there as the module unloads, while the settings
/// still exist. Without a data folder nothing is read or written, and a file that could not be read is not written
/// over.
void LoadSharedMidiMap();
void SaveSharedMidiMap();

} // namespace kestu::instrument
