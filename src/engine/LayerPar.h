#pragma once

#include "shared/PadTypes.h"
#include "shared/Relaxed.h"

#include <string_view>

namespace kestu::shared {
class TAutoFile;
}

namespace kestu::engine {

/// Moves a share of one channel into the other:
/// left' = left * Mix1_1 + right * Mix1_2, right' = left * Mix2_1 + right * Mix2_2.
struct TBalanceMatrix {
    float Mix1_1 = 1;
    float Mix1_2 = 0;
    float Mix2_1 = 0;
    float Mix2_2 = 1;

    bool operator==(const TBalanceMatrix&) const = default;
};

/// The frames of a layer's sample that the editor's waveform shows, which a controller that moves a marker spans.
/// They change together, so they are one value.
struct alignas(8) TFramesInView {
    int FirstSample = 0;
    int LastSample = 0;

    bool operator==(const TFramesInView&) const = default;
};

/// What one layer takes over from another: every setting of TLayerPar but the editor's view of the waveform and the
/// host's global values. It is copied whole, so a setting added here is copied too.
class TLayerSettings {
public:
    /// Attack, hold, decay and release are fractions of the sample's length with aeAHDR, and knob
    /// values that stand for value^3 * 2 seconds with aeADSR.
    shared::TRelaxed<bool> AmpEnvIsOn;
    shared::TRelaxed<shared::TAmpEnvType> AmpEnvType;
    shared::TRelaxed<float> AmpAttack;
    shared::TRelaxed<float> AmpHold;
    shared::TRelaxed<float> AmpDecay;
    shared::TRelaxed<float> AmpSustain;
    shared::TRelaxed<float> AmpRelease;

    /// The pitch starts at level L1, reaches L2 after T1 and 0 after a further T2. Levels are
    /// -1..1 for 12.5 semitones either way; times are fractions of the sample's length.
    shared::TRelaxed<bool> PitchEnvIsOn;
    shared::TRelaxed<float> L1;
    shared::TRelaxed<float> L2;
    shared::TRelaxed<float> T1;
    shared::TRelaxed<float> T2;

    shared::TRelaxed<float> SamplePitch;  ///< semitones
    shared::TRelaxed<float> SampleVolume; ///< factor
    shared::TRelaxed<float> SampleOffset; ///< start delay in half seconds
    shared::TRelaxed<float> SamplePeakLevel;
    shared::TRelaxed<bool> IsSampleReversed;
    shared::TRelaxed<bool> PhaseFlip;
    shared::TRelaxed<bool> IsNormalised;

    /// Written by the pad at each hit and while the layer sounds.
    shared::TRelaxed<float> PadVolume{1.0f};
    shared::TRelaxed<float> PadPitch{0.0f};

    /// Pan and balance are held to 0..1, with 0.5 the centre.
    float SamplePan() const { return fSamplePan; }
    void SetSamplePan(float value);
    float PadBalance() const { return fPadBalance; }
    void SetPadBalance(float value);

private:
    shared::TRelaxed<float> fSamplePan;
    shared::TRelaxed<float> fPadBalance{0.5f};
};

/// The settings of one layer, shared by its slot and by every voice that plays it.
///
/// Any thread may read or write any value at any time. Levels and matrix are derived when asked
/// for, so they never disagree with the values they come from.
class TLayerPar : public TLayerSettings {
public:
    /// Starts with the defaults; IsNormalised follows the option NormaliseSamples.
    TLayerPar();
    TLayerPar(const TLayerPar&) = delete;
    TLayerPar& operator=(const TLayerPar&) = delete;

    /// Written by the pad at each hit and while the layer sounds, from the host's pitch bend and
    /// modulation wheel. Assign leaves them: they are the host's, not the layer's.
    shared::TRelaxed<float> GlobalVolume{1.0f};
    shared::TRelaxed<float> GlobalPitch{0.0f};

    /// The editor's view of the layer's waveform. Assign leaves it: each layer keeps its own.
    shared::TRelaxed<float> ZoomLevel;
    shared::TRelaxed<float> ZoomOffset;
    /// Read and written in one step, so that no reader sees a new first frame beside an old last one.
    shared::TRelaxed<TFramesInView> FramesInView;

    /// The equal-power pan times the layer's and the pad's volume.
    float LevelLeft() const;
    float LevelRight() const;
    /// The pad's balance.
    TBalanceMatrix Mix() const;

    /// Restores the defaults of a new layer.
    void InitValues();
    /// Takes over the source's TLayerSettings, all of them.
    void Assign(const TLayerPar& source) { TLayerSettings::operator=(source); }

    void Save(std::string_view root, shared::TAutoFile& af) const;
    /// A key that is missing or holds no finite number leaves its value as it was.
    void Load(std::string_view root, const shared::TAutoFile& af);
};

} // namespace kestu::engine
