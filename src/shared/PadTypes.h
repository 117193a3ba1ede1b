#pragma once

/// What the engine, the kit files and the editor all say about a pad. Documents hold some of these ordinals.
namespace kestu::shared {

constexpr int PadCount = 16;
constexpr int MaxLayers = 8;

enum TLayerMode : int { lmSingle, lmRoundRobin, lmRandom, lmVelocity, lmLayerTight, lmLayerLoose, lmVelocityEx };
enum TPlayMode : int { pmNoteOn, pmOneShot, pmAutoRelease, pmLoop };
enum TVoiceMode : int { vmMono, vmPoly };
enum TReleaseMode : int { rmNoRelease, rmOnNoteOff, rmOnTrigger, rmMixed };
enum TAmpEnvType : int { aeAHDR, aeADSR };

/// As a region's channel: notes on every channel count.
constexpr int AnyChannel = 127;

/// The MIDI notes that play a pad.
struct TPadRegion {
    int Channel = AnyChannel; ///< 0 to 15, or AnyChannel.
    int LowNote = 0;
    int HighNote = 0;
    int RootNote = 0; ///< The note that plays the pad at its own pitch.

    bool Contains(int channel, int note) const
    {
        return LowNote <= note && note <= HighNote && (Channel == channel || Channel == AnyChannel);
    }

    bool operator==(const TPadRegion&) const = default;
};

} // namespace kestu::shared
