#pragma once

#include "engine/AmpEnvelopes.h"
#include "engine/LayerData.h"
#include "engine/PitchEnv.h"
#include "engine/VoiceKernel.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace kestu::engine {

/// What the pad adds to a layer's own settings for one hit.
struct TVoiceStart {
    float Gain = 1;           ///< the velocity after the pad's velocity-to-amplitude amount
    float PitchModAmount = 0; ///< semitones
    float DelayStartMod = 0;  ///< frames
};

/// Plays one layer once. Under the pad's lock; never allocates.
class TLayerVoice {
public:
    /// No start delay is longer, whatever a document says.
    static constexpr float MaxDelaySeconds = 60;

    void UpdateSampleRate(float sampleRate);

    /// Starts over on a playable layer, which must outlive the sound. Markers, direction, envelopes and delay are those
    /// of this moment; pitch, levels and balance are read again for each block.
    void Trigger(TLayerData& layer, const TVoiceStart& start);
    /// The note-off, postponed by as much as the start was.
    void Release();
    void QuickRelease();
    /// Takes the voice down to silence in a straight line over `frames` frames, whatever its envelope does, and then
    /// stops it. A voice that has not begun to sound stops at once.
    void FadeOut(int frames);
    void Kill();
    /// Adds the voice into the block.
    void Process(std::span<float> left, std::span<float> right);

    bool Active() const { return fActive; }
    /// The layer of the last Trigger.
    const TLayerData* LayerData() const { return fLayerData; }
    TLayerPar& LayerPar() const { return fLayerData->Parameters; }

private:
    void StartHead();
    void StartAmpEnv(float gain);
    void StartPitchEnv();
    TAmpEnvelope& AmpEnv();
    int BlockStep();
    TVoiceGains BlockGains() const;
    void MixChunk(TVoiceBlock block, int step, const TVoiceGains& gains);
    std::size_t MixRun(const TVoiceBlock& block, int step, const TVoiceGains& gains);
    void MixFrames(const TVoiceBlock& block, std::span<const int> pitchIndexes, int step, const TVoiceGains& gains);
    TStereoFrame ReadFrame() const;

    TLayerData* fLayerData = nullptr;
    bool fActive = false;
    float fSampleRate = audio::StandardSampleRate;
    float fStepSizeBase = 1;

    // The read head: it sets out from frame fOrigin, has come fTravel 2048ths of a frame, and
    // stands still once that is fTravelLimit or more.
    int fOrigin = 0;
    bool fReversed = false;
    bool fAtRegionEnd = false;
    std::int64_t fTravel = 0;
    std::int64_t fTravelLimit = 0;
    float fStepPitch = 0; ///< the pitch that fStep was worked out for
    int fStep = 0;        ///< 0 until then

    std::size_t fDelayStart = 0;
    bool fFading = false;
    float fFadeGain = 1;
    float fFadeStep = 0;
    float fPitchModAmount = 0;
    float fPhaseMod = 1;
    float fNormaliseGainFactor = 1;

    enum TEnvelopeInUse { euAHDR, euADSR, euAR } fCurrentAmpEnv = euAR;
    TAHDR fAHDR;
    TADSR fADSR;
    TAR fAR;
    TPitchEnv fPitchEnv;
};

} // namespace kestu::engine
