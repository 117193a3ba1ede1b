#pragma once

#include <string>

/// What the instrument, its host and its editor all say about an instance. Documents hold some of these ordinals.
namespace kestu::instrument {

enum TPlayState : int { psHostStopped, psHostPlaying };
/// Who plays a note: another thread waits for a pad's locks, the audio thread hands the pad an event that waits in
/// the pad when a lock is taken.
enum TNoteThread : int { ntOtherThread, ntAudioThread };
enum TSamplePointLastEdited : int { spNone, spStart, spEnd };
enum TPadDisplayMode : int { pdName, pdNote };
enum TPitchBendLink : int { pbIgnore, pb6Tones, pb12Tones };
enum TModWheelLink : int { mwIgnore, mwVolume };

/// What the editor shows as the loaded kit.
struct TDrumKitInfo {
    bool Loaded = false;
    std::string Filename{};
    std::string KitName{};

    bool operator==(const TDrumKitInfo&) const = default;
};

} // namespace kestu::instrument
